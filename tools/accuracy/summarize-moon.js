// Turns our moon beside the ephemeris's (reference-moon.js output) into the
// moon's section of docs/accuracy.md and the data of its plot:
//   node summarize-moon.js DAYS_JOINED PHASES_JOINED ENGINE_VERSION SECTION_MD PLOT_DATA
// Differences are ours minus the reference, in seconds. An event that one
// side has on a day and the other has not counts as "near midnight" when it
// lies within two minutes of the day's start or end (the other side then
// puts it on the day before or after).
'use strict';
const fs = require('fs');

const [daysPath, phasesPath, engineVersion, sectionPath, plotPath] = process.argv.slice(2);
const kNear = 120;
const rows = (path) => fs.readFileSync(path, 'utf8').split('\n')
  .filter((l) => l && !l.startsWith('#')).map((l) => l.trim().split(/\s+/).map(Number));

const days = rows(daysPath);
const kEvents = [{ name: 'moonrise', ours: 7, ref: 11 }, { name: 'moonset', ours: 8, ref: 12 },
                 { name: 'upper transit', ours: 9, ref: 13 }];
const stats = () => ({ n: 0, sum2: 0, max: 0, both: 0, onlyOne: 0, nearMidnight: 0, neither: 0 });
const kBands = [{ name: '0°–20°', low: 0, high: 20 }, { name: '20°–40°', low: 20, high: 40 },
                { name: '40°–60°', low: 40, high: 60.001 }];
const byEvent = kEvents.map(stats);
const byBand = kEvents.map(() => kBands.map(stats));
const plotBins = new Map();  // latitude bin (5 degrees) -> [sum2, n, max] for rise and set
let litMax = 0, litSum2 = 0;
for (const f of days) {
  const start = f[6];
  const band = kBands.findIndex((b) => Math.abs(f[3]) >= b.low && Math.abs(f[3]) < b.high);
  kEvents.forEach((e, i) => {
    const [ours, ref] = [f[e.ours], f[e.ref]];
    const s = byEvent[i];
    if (isNaN(ours) && isNaN(ref)) { s.neither++; return; }
    if (isNaN(ours) !== isNaN(ref)) {
      const t = isNaN(ours) ? ref : ours;
      if (t - start < kNear || start + 86400 - t < kNear) s.nearMidnight++; else s.onlyOne++;
      return;
    }
    const d = ours - ref;
    for (const t of [s, byBand[i][band]]) {
      t.n++; t.sum2 += d * d; t.max = Math.max(t.max, Math.abs(d));
    }
    if (i < 2) {
      const bin = Math.floor(f[3] / 5) * 5 + 2.5;
      const b = plotBins.get(bin) || [0, 0, 0];
      b[0] += d * d; b[1]++; b[2] = Math.max(b[2], Math.abs(d));
      plotBins.set(bin, b);
    }
  });
  const lit = (f[10] - f[14]) * 100;
  litMax = Math.max(litMax, Math.abs(lit));
  litSum2 += lit * lit;
}
const rms = (s) => (s.n ? Math.sqrt(s.sum2 / s.n) : 0).toFixed(2);

const phases = rows(phasesPath);
const kPhaseNames = ['new moon', 'first quarter', 'full moon', 'last quarter'];
const phaseStats = [0, 1, 2, 3].map(() => ({ n: 0, maxSearch: 0, meanSearch: 0, maxApparent: 0, sum2: 0 }));
for (const [q, ours, search, apparent] of phases) {
  const s = phaseStats[q];
  s.n++;
  s.maxSearch = Math.max(s.maxSearch, Math.abs(ours - search));
  s.meanSearch += ours - search;
  s.maxApparent = Math.max(s.maxApparent, Math.abs(ours - apparent));
  s.sum2 += (ours - apparent) ** 2;
}

const out = [];
out.push('## The moon');
out.push('');
out.push(`The moon (\`solar/moon\`: Meeus, *Astronomical Algorithms*, ch. 47 for its place, ch. 49 for the`);
out.push(`principal phases) against the astronomy-engine ephemeris (npm \`astronomy-engine\` ${engineVersion}),`);
out.push(`on ${days.length} random place-days of 1900–2100 at latitudes up to 60° north and south, any`);
out.push('longitude; the day is 00:00–24:00 of the longitude\'s nominal zone. Moonrise and moonset: the');
out.push('upper limb at 34\' of refraction (`SearchRiseSet`); the transit: hour angle 0');
out.push('(`SearchHourAngle`); the lit fraction at 12:00 (`Illumination`). Differences are ours less the');
out.push('ephemeris, in seconds. Made by `tools/accuracy/run` (`--moon` for this section alone).');
out.push('');
out.push('| event | days with it on both sides | RMS (s) | max (s) | on one side only | of those within 2 min of midnight |');
out.push('|-------|---------------------------:|--------:|--------:|-----------------:|-----------------------------------:|');
kEvents.forEach((e, i) => {
  const s = byEvent[i];
  out.push(`| ${e.name} | ${s.n} | ${rms(s)} | ${s.max.toFixed(1)} | ${s.onlyOne + s.nearMidnight} | ${s.nearMidnight} |`);
});
out.push('');
out.push('By latitude (north and south together):');
out.push('');
out.push('| event | ' + kBands.map((b) => `${b.name} RMS / max (s)`).join(' | ') + ' |');
out.push('|-------|' + kBands.map(() => '------:').join('|') + '|');
kEvents.forEach((e, i) => {
  out.push(`| ${e.name} | ` + byBand[i].map((s) => `${rms(s)} / ${s.max.toFixed(1)}`).join(' | ') + ' |');
});
out.push('');
out.push(`The lit fraction at 12:00: largest difference ${litMax.toFixed(3)} percentage points, RMS ${Math.sqrt(litSum2 / days.length).toFixed(3)}.`);
out.push('');
out.push(`Every principal phase of 1900–2100 (${phases.length}): ours against the ephemeris's`);
out.push('`SearchMoonQuarter`, and against the instant at which the ephemeris\'s apparent elongation (the');
out.push('sun\'s longitude with its aberration, as almanacs define the phases) reaches the quarter.');
out.push('`SearchMoonQuarter` leaves the sun\'s aberration (20.5") out of the elongation, which puts its');
out.push('phases about 40 s later; the mean difference shows it.');
out.push('');
out.push('| phase | count | vs `SearchMoonQuarter`: mean / max (s) | vs apparent elongation: RMS / max (s) |');
out.push('|-------|------:|----------------------------------------:|--------------------------------------:|');
phaseStats.forEach((s, q) => {
  out.push(`| ${kPhaseNames[q]} | ${s.n} | ${(s.meanSearch / s.n).toFixed(1)} / ${s.maxSearch.toFixed(1)} | ${Math.sqrt(s.sum2 / s.n).toFixed(1)} / ${s.maxApparent.toFixed(1)} |`);
});
out.push('');
out.push('![Moonrise and moonset against the ephemeris, by latitude](accuracy-moon.png)');
out.push('');
fs.writeFileSync(sectionPath, out.join('\n'));

const plot = [...plotBins.entries()].sort((a, b) => a[0] - b[0])
  .map(([lat, [s2, n, max]]) => `${lat} ${Math.sqrt(s2 / n).toFixed(3)} ${max.toFixed(2)}`);
fs.writeFileSync(plotPath, '# latitude rms max\n' + plot.join('\n') + '\n');
