// Summarizes the sun's position and the altitude crossings against the
// ephemeris: the markdown section of docs/accuracy.md and the plot's data.
//   node summarize-sunsky.js POSITION_JOINED ANGLES_JOINED ENGINE_VERSION SECTION_OUT PLOT_OUT
// POSITION_JOINED: unix lat lon alt az refAlt refAz (reference-position.js)
// ANGLES_JOINED: y m d lat lon zone deg cMorning cEvening pMorning pEvening
//                refMorning refEvening transitAlt lowBefore lowAfter (reference-angles.js)
'use strict';
const fs = require('fs');
const [posFile, angFile, engine, sectionOut, plotOut] = process.argv.slice(2);

const rows = (file) => fs.readFileSync(file, 'utf8').split('\n').filter((l) => l && !l.startsWith('#'))
  .map((l) => l.trim().split(/\s+/).map(Number));

function stats(values) {
  if (values.length === 0) return { n: 0, rms: 0, max: 0 };
  let s = 0, m = 0;
  for (const v of values) { s += v * v; m = Math.max(m, Math.abs(v)); }
  return { n: values.length, rms: Math.sqrt(s / values.length), max: m };
}
const f = (x, d) => x.toFixed(d);
const azdiff = (a, b) => { let d = (a - b) % 360; if (d > 180) d -= 360; if (d < -180) d += 360; return d; };

// ---- the position ----
const pos = rows(posFile);
const plot = [];
const above = { alt: [], az: [], sky: [], az80: [] };
const all = { alt: [], sky: [] };
for (const [t, lat, lon, alt, az, refAlt, refAz] of pos) {
  const dAlt = alt - refAlt, dAz = azdiff(az, refAz), dSky = dAz * Math.cos(refAlt * Math.PI / 180);
  all.alt.push(dAlt); all.sky.push(dSky);
  if (refAlt > 2) {
    above.alt.push(dAlt); above.az.push(dAz); above.sky.push(dSky);
    if (refAlt < 80) above.az80.push(dAz);
  }
  plot.push([refAlt, dAlt * 3600, dSky * 3600, dAz * 3600].map((x) => x.toFixed(3)).join(' '));
}
fs.writeFileSync(plotOut, '# refAltitude dAltitude(") dAzimuthOnSky(") dAzimuth(")\n' + plot.join('\n') + '\n');
const sA = stats(above.alt), sZ = stats(above.az), sS = stats(above.sky), sZ80 = stats(above.az80);
const aA = stats(all.alt), aS = stats(all.sky);

// ---- the crossings ----
const ang = rows(angFile);
const wrap = (a, b) => { let d = Math.abs(a - b) % 86400; return d > 43200 ? 86400 - d : d; };
function crossings(offset, marginOf) {
  const r = { events: 0, bothNone: 0, disagree: 0, disagreeAway: 0, errors: [], within: {}, away: [] };
  for (const row of ang) {
    const deg = row[6];
    const margin = Math.min(...row.slice(13, 16).map((c) => Math.abs(c - deg)));
    for (let k = 0; k < 2; k++) {
      const ours = row[offset + k], ref = row[11 + k];
      r.events++;
      if ((ours < 0) !== (ref < 0)) {
        r.disagree++;
        if (margin >= marginOf) r.disagreeAway++;
        continue;
      }
      if (ref < 0) { r.bothNone++; continue; }
      const e = wrap(ours, ref);
      r.errors.push(e);
      if (margin >= marginOf) r.away.push(e);
    }
  }
  return r;
}
const classic = crossings(7, 1.0), precise = crossings(9, 0.05);
const share = (list, limit) => (100 * list.filter((e) => e <= limit).length / Math.max(list.length, 1)).toFixed(2);
const line = (name, r, limit, margin) => {
  const s = stats(r.errors), a = stats(r.away);
  return `| ${name} | ${r.events} | ${r.bothNone} | ${r.disagree} (${r.disagreeAway} with the altitude ${margin}° or more from a culmination) | ` +
    `${f(s.rms, 1)} | ${f(s.max, 0)} | ${share(r.errors, limit)} % within ${limit} s | ${f(a.max, 0)} |`;
};

const md = `
## The sun's position and altitudes of one's own

\`dawntab --position\` and dawnix's F8 window give the sun's apparent altitude and azimuth at an
instant, from the precise method's solar theory whichever method the events use, with the
standard refraction for 10 °C and 1010 hPa (Saemundsson's formula). Against astronomy-engine
${engine} (topocentric, of date, with aberration and its "normal" refraction, the same formula),
at ${pos.length} random instants of 1900–2100 (uniform in time) and places (uniform over the sphere),
\`tools/accuracy/run\` (\`sunsky position\`, \`reference-position.js\`):

| where | instants | altitude RMS | altitude max | azimuth RMS | azimuth max | on the sky (Δaz·cos alt) RMS | on the sky max |
|---|--:|--:|--:|--:|--:|--:|--:|
| sun above 2° | ${sA.n} | ${f(sA.rms, 4)}° | ${f(sA.max, 4)}° | ${f(sZ.rms, 4)}° | ${f(sZ.max, 4)}° | ${f(sS.rms, 4)}° | ${f(sS.max, 4)}° |
| sun 2°–80° | ${sZ80.n} | | | ${f(sZ80.rms, 4)}° | ${f(sZ80.max, 4)}° | | |
| everywhere (below the horizon too) | ${aA.n} | ${f(aA.rms, 4)}° | ${f(aA.max, 4)}° | | | ${f(aS.rms, 4)}° | ${f(aS.max, 4)}° |

The azimuth's own error grows as the sun nears the zenith, where a small step on the sky turns
the azimuth far (${f(sZ.max, 3)}° at most, next to the zenith): on the sky the difference stays
below ${f(sS.max, 4)}°. Below the horizon the refraction is held at its value for −1°, fading to 0
at the nadir, as the reference does.

![Difference of the sun's altitude and azimuth from the ephemeris against the altitude](accuracy-position.png)

The instants at which the sun's centre crosses an altitude of one's own (\`--angle\`,
\`morning:DEG\`/\`evening:DEG\`), geometric like the twilights, against astronomy-engine's
\`SearchAltitude\` on the day as the methods take it, at ${ang.length} random place-days of 1900–2100,
latitudes 60° S–60° N, altitudes −18°…+45° (\`sunsky angles\`, \`reference-angles.js\`). Where the
altitude lies within a few hundredths of a degree of the sun's highest or lowest point the sun
only grazes it, and a crossing there moves by minutes with the slightest difference of place:

| method | events | no event on both sides | one side only | RMS (s) | max (s) | share | max (s), altitude away from a culmination |
|---|--:|--:|---|--:|--:|--:|--:|
${line('precise', precise, 5, 0.05)}
${line('classic', classic, 120, 1)}

The precise method is within seconds wherever the sun crosses the altitude at all. The classic
method takes the sun's place at 6 and 18 h local mean time, as for its twilights: a crossing far
from those hours (a high altitude, near noon) or a slow one moves by up to several minutes, as its
nautical and astronomical twilights do in the table above.
`;
fs.writeFileSync(sectionOut, md);
process.stderr.write(`position: alt RMS ${f(sA.rms, 5)} max ${f(sA.max, 5)}, az RMS ${f(sZ.rms, 5)} max ${f(sZ.max, 4)}, sky max ${f(sS.max, 5)}, all max ${f(aA.max, 4)}\n`);
process.stderr.write(`angles: precise max ${f(stats(precise.errors).max, 0)} s disagree ${precise.disagree}; classic max ${f(stats(classic.errors).max, 0)} s disagree ${classic.disagree} (${classic.disagreeAway} away)\n`);
