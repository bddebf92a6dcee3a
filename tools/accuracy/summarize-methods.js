// Turns the two methods' times (methods-NAME.tsv) and the reference times
// (reference-NAME.tsv, line for line the same grid) into the section of
// docs/accuracy.md that sets the classic and the precise method side by side:
//   node summarize-methods.js SCRATCH ENGINE_VERSION SECTION_MD PLOT_DATA
// Differences are ours minus the reference, in seconds, taken around the
// clock. An event that one side has and the other has not lies "near the
// threshold" in two senses, both reported: in time, when it lies within two
// minutes of the sun's culmination on its side of the day (the transit or
// the lower culmination, from the reference), so that the sun passes that
// altitude for less than two minutes; in altitude, when the sun's centre at
// that culmination is within 2' of the event's altitude.
'use strict';
const fs = require('fs');

const [scratch, engineVersion, sectionPath, plotPath] = process.argv.slice(2);
const kNear = 120;            // seconds
const kNearArc = 2 / 60;      // degrees
// The altitude of the sun's centre at each event on the row's date: sunrise
// and sunset -34' less the semidiameter (959.63"/R, R from the mean anomaly
// to first order in the eccentricity), the twilights geometric.
function targetAltitude(row, event) {
  if (event % 4 !== 0) return [0, -6, -12, -18][event % 4];
  const days = (Date.UTC(row.year, row.month - 1, row.day) - Date.UTC(2000, 0, 1, 12)) / 86400000;
  const anomaly = (357.529 + 0.98560028 * days) * Math.PI / 180;
  const distance = 1.00014 - 0.01671 * Math.cos(anomaly);
  return -34 / 60 - 959.63 / 3600 / distance;
}
const kMethods = ['classic', 'precise'];
const kGroups = [
  { name: 'sunrise, sunset', events: [0, 4] },
  { name: 'civil twilight', events: [1, 5] },
  { name: 'nautical twilight', events: [2, 6] },
  { name: 'astronomical twilight', events: [3, 7] },
];
const kEventNames = ['sunrise', 'civil dawn', 'nautical dawn', 'astronomical dawn',
                     'sunset', 'civil dusk', 'nautical dusk', 'astronomical dusk'];
const kBands = [
  { name: '0°–30°', low: 0, high: 30 },
  { name: '35°–55°', low: 35, high: 55 },
  { name: '60°–65°', low: 60, high: 65 },
  { name: '0°–65°', low: 0, high: 65 },
];

// Lines of a large file, one at a time.
function* lines(path) {
  const fd = fs.openSync(path, 'r');
  const buffer = Buffer.alloc(1 << 20);
  let rest = '';
  for (;;) {
    const n = fs.readSync(fd, buffer, 0, buffer.length, null);
    if (n === 0) break;
    const parts = (rest + buffer.toString('latin1', 0, n)).split('\n');
    rest = parts.pop();
    for (const p of parts) yield p;
  }
  if (rest !== '') yield rest;
  fs.closeSync(fd);
}

// Rows of one grid: the key, both methods' times and the reference's.
function* rows(name) {
  const ours = lines(`${scratch}/methods-${name}.tsv`);
  const theirs = lines(`${scratch}/reference-${name}.tsv`);
  for (const o of ours) {
    if (o === '' || o.startsWith('#')) continue;
    const r = theirs.next().value;
    const a = o.trim().split(/\s+/).map(Number);
    const b = r.trim().split(/\s+/).map(Number);
    for (let i = 0; i < 6; i++) if (a[i] !== b[i]) throw new Error(`grids differ: ${o} / ${r}`);
    yield {
      year: a[0], month: a[1], day: a[2], lat: a[3] / 60, lon: a[4], zone: a[5],
      classic: a.slice(6, 14), precise: a.slice(14, 22), ref: b.slice(6, 14),
      transit: b[14], before: b[15], after: b[16],
      altTransit: b[17], altBefore: b[18], altAfter: b[19],
    };
  }
}

function aroundClock(d) {
  d %= 86400;
  if (d > 43200) d -= 86400;
  if (d <= -43200) d += 86400;
  return d;
}

function newStats() {
  return { n: 0, sum: 0, sumSq: 0, max: 0, worst: null, oursOnly: 0, refOnly: 0, far: 0, farArc: 0, arcMargin: 0 };
}

// Whether an event at `seconds` (after local midnight, in 0..86399) lies
// within kNear of a culmination of its side.
function nearCulmination(row, i, seconds) {
  const ends = i < 4 ? [row.before, row.transit] : [row.transit, row.after];
  return ends.some((c) => Math.abs(aroundClock(seconds - c)) <= kNear);
}
// How far, in degrees, the sun's centre at the culminations of the event's
// side passes from the event's altitude (the nearer of the two).
function culminationMargin(row, i) {
  const alts = i < 4 ? [row.altBefore, row.altTransit] : [row.altTransit, row.altAfter];
  const target = targetAltitude(row, i);
  return Math.min(...alts.map((a) => Math.abs(a - target)));
}

function add(s, row, method, i) {
  const o = row[method][i], r = row.ref[i];
  if (o < 0 && r < 0) return;
  if (o < 0 || r < 0) {
    if (o < 0) s.refOnly++; else s.oursOnly++;
    if (!nearCulmination(row, i, o < 0 ? r : o)) s.far++;
    const margin = culminationMargin(row, i);
    if (margin > kNearArc) s.farArc++;
    s.arcMargin = Math.max(s.arcMargin, margin);
    return;
  }
  const d = aroundClock(o - r);
  s.n++; s.sum += d; s.sumSq += d * d;
  if (s.worst === null || Math.abs(d) > Math.abs(s.max)) { s.max = d; s.worst = { row, i }; }
}

const mean = (s) => (s.n ? s.sum / s.n : 0);
const rms = (s) => (s.n ? Math.sqrt(s.sumSq / s.n) : 0);
const fmt = (x) => (Math.round(x) === 0 ? '0' : String(Math.round(x)));
const fmt1 = (x) => x.toFixed(1);
const lonText = (l) => (l === 0 ? '0°' : `${Math.floor(Math.abs(l) / 60)}°${String(Math.abs(l) % 60).padStart(2, '0')}′ ${l > 0 ? 'W' : 'E'}`);
const describe = (row) => `${Math.abs(row.lat)}° ${row.lat < 0 ? 'S' : 'N'}, ${lonText(row.lon)}, ` +
  `${row.year}-${String(row.month).padStart(2, '0')}-${String(row.day).padStart(2, '0')}`;

// ---- the main grid: |latitude| up to 65 ----
const groupStats = {};   // method -> group -> band -> stats
const eventStats = {};   // method -> event -> stats (all latitudes)
const latStats = {};     // latitude -> method -> {riseSet, twilight}
for (const m of kMethods) {
  groupStats[m] = kGroups.map(() => kBands.map(newStats));
  eventStats[m] = kEventNames.map(newStats);
}
let mainCount = 0;
const mainYears = [Infinity, -Infinity];
const lons = new Set();
for (const row of rows('main')) {
  mainCount++;
  mainYears[0] = Math.min(mainYears[0], row.year); mainYears[1] = Math.max(mainYears[1], row.year);
  lons.add(row.lon);
  const absLat = Math.abs(row.lat);
  if (!latStats[row.lat]) latStats[row.lat] = Object.fromEntries(kMethods.map((m) => [m, { riseSet: newStats(), twilight: newStats() }]));
  for (const m of kMethods) {
    kGroups.forEach((g, gi) => {
      kBands.forEach((b, bi) => {
        if (absLat < b.low || absLat > b.high) return;
        for (const i of g.events) add(groupStats[m][gi][bi], row, m, i);
      });
      for (const i of g.events) add(gi === 0 ? latStats[row.lat][m].riseSet : latStats[row.lat][m].twilight, row, m, i);
    });
    for (let i = 0; i < 8; i++) add(eventStats[m][i], row, m, i);
  }
}
if (mainCount === 0) throw new Error('no rows in the main grid');

// ---- the band 65..72: events that one side has and the other has not ----
const bandStats = {};  // method -> group -> stats
for (const m of kMethods) bandStats[m] = kGroups.map(newStats);
let bandCount = 0;
const bandRow = (row) => {
  for (const m of kMethods) kGroups.forEach((g, gi) => { for (const i of g.events) add(bandStats[m][gi], row, m, i); });
};
for (const row of rows('polarband')) { bandCount++; bandRow(row); }
// The 65° rows of the main grid belong to the band as well.
for (const row of rows('main')) if (Math.abs(row.lat) === 65) { bandCount++; bandRow(row); }

// ---- midnight sun: first and last day of each season ----
// A day of midnight sun: neither sunrise nor sunset in that day (in the
// months around the summer solstice, when the sun stays up).
const seasons = new Map();  // key -> {classic:[first,last], precise:[...], ref:[...]}
// Days on which a method and the reference differ on midnight sun, and how
// far the sun's lowest point that day lies from sunset's altitude.
const differingDays = { classic: { n: 0, margin: 0 }, precise: { n: 0, margin: 0 } };
const dayNumber = (row) => Date.UTC(row.year, row.month - 1, row.day) / 86400000;
let polarYears = new Set();
for (const row of rows('polar')) {
  const seasonYear = row.lat < 0 && row.month <= 3 ? row.year - 1 : row.year;
  polarYears.add(seasonYear);
  const key = `${seasonYear} ${row.lat} ${row.lon}`;
  if (!seasons.has(key)) seasons.set(key, { row, classic: null, precise: null, ref: null });
  const s = seasons.get(key);
  const midnightSun = (side) => row[side][0] < 0 && row[side][4] < 0;
  for (const m of kMethods) {
    if (midnightSun(m) === midnightSun('ref')) continue;
    differingDays[m].n++;
    const low = Math.min(row.altBefore, row.altAfter);
    differingDays[m].margin = Math.max(differingDays[m].margin, Math.abs(low - targetAltitude(row, 0)));
  }
  for (const side of ['classic', 'precise', 'ref']) {
    if (row[side][0] < 0 && row[side][4] < 0) {
      const d = dayNumber(row);
      if (!s[side]) s[side] = [d, d]; else s[side][1] = d;
    }
  }
}
const midnight = {};
for (const m of kMethods) midnight[m] = { seasons: 0, both: 0, firstOff: [], lastOff: [], missing: 0, worst: null };
for (const s of seasons.values()) {
  for (const m of kMethods) {
    const r = midnight[m];
    if (!s.ref && !s[m]) continue;
    r.seasons++;
    if (!s.ref || !s[m]) { r.missing++; continue; }
    const first = s[m][0] - s.ref[0], last = s[m][1] - s.ref[1];
    if (first === 0 && last === 0) r.both++;
    r.firstOff.push(Math.abs(first)); r.lastOff.push(Math.abs(last));
    const off = Math.max(Math.abs(first), Math.abs(last));
    if (!r.worst || off > r.worst.off) r.worst = { off, row: s.row };
  }
}

// ---- the section ----
const riseSetAll = (m) => groupStats[m][0][3];
const twilightAll = (m) => {
  const t = newStats();
  for (const gi of [1, 2, 3]) {
    const s = groupStats[m][gi][3];
    t.n += s.n; t.sum += s.sum; t.sumSq += s.sumSq;
    if (Math.abs(s.max) > Math.abs(t.max)) t.max = s.max;
  }
  return t;
};
const twilightRms = (m) => Math.max(...[1, 2, 3].map((gi) => rms(groupStats[m][gi][3])));
const bandFar = (m) => bandStats[m].reduce((a, s) => a + s.far, 0);
const bandFarArc = (m) => bandStats[m].reduce((a, s) => a + s.farArc, 0);
const bandArcMargin = (m) => Math.max(...bandStats[m].map((s) => s.arcMargin));
const arcsec = (deg) => `${(deg * 3600).toFixed(1)}″`;
const bandMissing = (m) => bandStats[m].reduce((a, s) => a + s.oursOnly + s.refOnly, 0);
const yes = (ok) => (ok ? 'yes' : '**no**');

let md = '';
md += '\n## The precise method beside the classic one\n\n';
md += 'Generated by `./dev accuracy` (tools/accuracy/run) with the same reference, astronomy-engine ' + engineVersion + '; do not edit by hand.\n\n';
md += '`dawnix` (setup screen, "Method") and `dawntab` (`--precise`, or `P` in column 19 of the settings line of DAWNTAB.CFG) ';
md += 'can compute with a precise method instead of the classic one: the sun\'s place after Meeus, *Astronomical Algorithms*, ch. 25, ';
md += 'with TT − UT after Espenak and Meeus, and each event found by iteration on the sun\'s altitude at that instant ';
md += '(sunrise and sunset: the upper limb at −34′ with standard refraction; twilights: the centre at −6°, −12°, −18°).\n\n';
md += 'Both methods and the reference are compared here on the day as the methods take it: ';
md += 'the rising events of a date lie between the lower culmination and the transit nearest that date\'s local mean noon, ';
md += 'the setting events between that transit and the next lower culmination; every time is given in the date\'s local clock time ';
md += 'and brought into 0:00–23:59 (so an evening event after midnight shows as an early hour, in both methods alike).\n\n';
md += `Grid: latitudes 65° S to 65° N every 5°, ${lons.size} longitudes (${[...lons].map(lonText).join(', ')}), `;
md += `every fifth day from ${mainYears[0]} to ${mainYears[1]} (${mainCount} place-days), local time of the nominal zone of the longitude, no daylight-saving hour. `;
md += `At 65°–72° (north and south, every degree from 66°, the same days): ${bandCount} place-days. `;
md += `Midnight sun: every day of April–September (north) and October–March (south) at 66°–72°, every fourth year (${polarYears.size} seasons a place).\n\n`;

md += '### Goals\n\n';
md += '| goal | classic | precise | precise meets it |\n|---|--:|--:|---|\n';
md += `| sunrise, sunset, RMS ≤ 10 s (0°–65°) | ${fmt1(rms(riseSetAll('classic')))} s | ${fmt1(rms(riseSetAll('precise')))} s | ${yes(rms(riseSetAll('precise')) <= 10)} |\n`;
md += `| sunrise, sunset, max ≤ 30 s (0°–65°) | ${fmt(Math.abs(riseSetAll('classic').max))} s | ${fmt(Math.abs(riseSetAll('precise').max))} s | ${yes(Math.abs(riseSetAll('precise').max) <= 30)} |\n`;
md += `| each twilight, RMS ≤ 30 s (0°–65°) | ${fmt1(twilightRms('classic'))} s | ${fmt1(twilightRms('precise'))} s | ${yes(twilightRms('precise') <= 30)} |\n`;
md += `| 65°–72°: an event on one side only, the sun passing more than 2′ (of altitude) from the threshold | ${bandFarArc('classic')} | ${bandFarArc('precise')} | ${yes(bandFarArc('precise') === 0)} |\n`;
md += `| 65°–72°: an event on one side only, more than 2 min (of time) from the culmination | ${bandFar('classic')} | ${bandFar('precise')} | ${yes(bandFar('precise') === 0)} |\n`;
md += `| first and last day of midnight sun the same as the reference (seasons) | ${midnight.classic.both} of ${midnight.classic.seasons} | ${midnight.precise.both} of ${midnight.precise.seasons} | ${yes(midnight.precise.both === midnight.precise.seasons)} |\n\n`;
md += `At 65°–72° every event that only one side has, with the precise method, lies where the sun passes within ${arcsec(bandArcMargin('precise'))} of the event's altitude `;
md += `(classic: up to ${arcsec(bandArcMargin('classic'))}). `;
md += `The days on which the precise method and the reference differ on midnight sun (${differingDays.precise.n} days) are days whose lowest sun lies within ${arcsec(differingDays.precise.margin)} of sunset's altitude; `;
md += `for the classic method ${differingDays.classic.n} days, up to ${arcsec(differingDays.classic.margin)}.\n\n`;

md += '### By event and latitude (0°–65°)\n\n';
md += 'Difference = method − reference, in seconds (positive: later). "one side only" counts the days on which one side has the event and the other has none; "of them far" those more than 2 minutes (of time) from the culmination.\n\n';
md += '| events | latitude (N or S) | method | compared | mean (s) | RMS (s) | max (s) | one side only | of them far |\n';
md += '|---|---|---|--:|--:|--:|--:|--:|--:|\n';
kGroups.forEach((g, gi) => {
  kBands.forEach((b, bi) => {
    for (const m of kMethods) {
      const s = groupStats[m][gi][bi];
      md += `| ${g.name} | ${b.name} | ${m} | ${s.n} | ${fmt1(mean(s))} | ${fmt1(rms(s))} | ${fmt(Math.abs(s.max))} | ${s.oursOnly + s.refOnly} | ${s.far} |\n`;
    }
  });
});

md += '\n### 65°–72°\n\n';
md += '| events | method | compared | RMS (s) | max (s) | one side only | of them beyond 2′ of altitude | of them beyond 2 min of time | largest altitude margin of them |\n|---|---|--:|--:|--:|--:|--:|--:|--:|\n';
kGroups.forEach((g, gi) => {
  for (const m of kMethods) {
    const s = bandStats[m][gi];
    md += `| ${g.name} | ${m} | ${s.n} | ${fmt1(rms(s))} | ${fmt(Math.abs(s.max))} | ${s.oursOnly + s.refOnly} | ${s.farArc} | ${s.far} | ${arcsec(s.arcMargin)} |\n`;
  }
});

md += '\n### Midnight sun\n\n';
md += '| method | seasons | first and last day both the same | largest difference (days) | where | seasons with midnight sun on one side only |\n|---|--:|--:|--:|---|--:|\n';
for (const m of kMethods) {
  const r = midnight[m];
  const largest = r.worst ? r.worst.off : 0;
  const where = r.worst && r.worst.off > 0 ? `${Math.abs(r.worst.row.lat)}° ${r.worst.row.lat < 0 ? 'S' : 'N'}, ${lonText(r.worst.row.lon)}, season of ${r.worst.row.year}` : '–';
  md += `| ${m} | ${r.seasons} | ${r.both} | ${largest} | ${where} | ${r.missing} |\n`;
}

md += '\nLargest difference of each event, precise method (0°–65°):\n\n';
md += '| event | difference (s) | where and when |\n|---|--:|---|\n';
for (let i = 0; i < 8; i++) {
  const s = eventStats.precise[i];
  md += `| ${kEventNames[i]} | ${fmt(s.max)} | ${s.worst ? describe(s.worst.row) : '–'} |\n`;
}
md += '\n![RMS and largest difference of both methods against latitude](accuracy-methods.png)\n';
fs.writeFileSync(sectionPath, md);

// ---- plot data: by latitude, RMS and max for both methods ----
let pd = '# lat classic_rms_rs precise_rms_rs classic_max_rs precise_max_rs classic_rms_tw precise_rms_tw classic_max_tw precise_max_tw\n';
for (const lat of Object.keys(latStats).map(Number).sort((a, b) => a - b)) {
  const L = latStats[lat];
  const v = (s) => Math.max(rms(s), 0.1).toFixed(2);
  const mx = (s) => Math.max(Math.abs(s.max), 0.1).toFixed(2);
  pd += `${lat} ${v(L.classic.riseSet)} ${v(L.precise.riseSet)} ${mx(L.classic.riseSet)} ${mx(L.precise.riseSet)} `;
  pd += `${v(L.classic.twilight)} ${v(L.precise.twilight)} ${mx(L.classic.twilight)} ${mx(L.precise.twilight)}\n`;
}
fs.writeFileSync(plotPath, pd);
