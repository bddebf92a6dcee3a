// The chart's work done with suncalc 2.0.2 in node, for comparison: what
// dawntab does for the bundled DAWNTAB.CFG, step for step. It reads
// CITIES.DAT, TIMEZONE.DAT and TZNAMES.DAT; checks every driver line first
// (the city found, case aside, five blanks continuing the city before; the
// date MM/DD/YYYY), stopping with dawntab's message; then writes the same
// chart text: the pages of 60 lines with their headings and footers, the
// spacing before a new city, and per line the city (17), the zone code in
// force by the place's own zone rules (the offset at local noon, D in the
// middle in daylight-saving time), the date (MM/DD/YY), civil dawn,
// sunrise, sunset and civil dusk (hh:mm), and the day, twilight, light and
// night lengths.
//   node suncalc_chart.js CITIES.DAT DRIVER > chart
'use strict';
const fs = require('fs');
const SunCalc = require('suncalc');

const [citiesPath, driverPath] = process.argv.slice(2);
const dir = citiesPath.replace(/CITIES\.DAT$/, '');
const zoneNames = new Map();
for (const line of fs.readFileSync(dir + 'TZNAMES.DAT', 'latin1').split('\n')) {
  if (line[0] === '*' || line.trim() === '') continue;
  const m = /^\s*(\d+)\s+(\S+)/.exec(line);
  if (m) zoneNames.set(+m[1], m[2]);
}
const zones = new Map();
for (const line of fs.readFileSync(dir + 'TIMEZONE.DAT', 'latin1').split('\n')) {
  if (line.length < 34 || line[0] === '*') continue;
  const hours = parseInt(line.slice(28, 31), 10);
  const minutes = parseInt(line.slice(32, 34), 10);
  zones.set(line.slice(0, 3), Math.sign(hours || 1) * (Math.abs(hours) * 60 + minutes));
}
const cities = new Map();
for (const line of fs.readFileSync(citiesPath, 'latin1').split('\n')) {
  if (line.length < 45 || line[0] === '*') continue;
  const name = line.slice(0, 24).toUpperCase();
  if (cities.has(name)) continue;
  const lat = (parseInt(line.slice(25, 27), 10) + parseInt(line.slice(28, 30), 10) / 60) * (line[24] === 'S' ? -1 : 1);
  const lon = (parseInt(line.slice(32, 35), 10) + parseInt(line.slice(36, 38), 10) / 60) * (line[31] === 'W' ? -1 : 1);
  const code = line.slice(39, 42);
  cities.set(name, { lat, lon, code, zone: zoneNames.get(parseInt(line.slice(45, 49), 10)), fixed: zones.get(code) || 0 });
}

// The offset at local noon by the zone's rules, in minutes east, kept per
// zone and day; the standard offset of a zone's year is the smaller of its
// January and July offsets.
const formats = new Map();
function offsetat(zone, ms) {
  let f = formats.get(zone);
  if (!f) {
    f = new Intl.DateTimeFormat('en-US', { timeZone: zone, timeZoneName: 'longOffset' });
    formats.set(zone, f);
  }
  const text = f.formatToParts(ms).find((p) => p.type === 'timeZoneName').value;  // GMT-05:00
  if (text === 'GMT') return 0;
  const sign = text[3] === '-' ? -1 : 1;
  return sign * (parseInt(text.slice(4, 6), 10) * 60 + parseInt(text.slice(7, 9), 10));
}
const standard = new Map();
function clockof(city, year, month, day) {
  if (!city.zone) return { offset: city.fixed, daylight: false };
  const utcNoon = Date.UTC(year, month - 1, day, 12);
  let offset = offsetat(city.zone, utcNoon - city.fixed * 60000);
  offset = offsetat(city.zone, utcNoon - offset * 60000);
  const key = city.zone + year;
  let std = standard.get(key);
  if (std === undefined) {
    std = Math.min(offsetat(city.zone, Date.UTC(year, 0, 1)), offsetat(city.zone, Date.UTC(year, 6, 1)));
    standard.set(key, std);
  }
  return { offset, daylight: offset > std };
}

function two(n) { return (n < 10 ? '0' : '') + n; }
// hh:mm of seconds after local midnight, rounded to the minute, a leading zero blank.
function hhmm(seconds) {
  if (seconds < 0) return '     ';
  const minutes = Math.floor((seconds + 30) / 60);
  const text = two(Math.floor(minutes / 60)) + ':' + two(minutes % 60);
  return text[0] === '0' ? ' ' + text.slice(1) : text;
}
function local(time, offset, dayStart) {
  return time === null ? -1 : Math.floor((time.getTime() - dayStart) / 1000 + offset * 60);
}
function fail(message) {
  process.stderr.write(message);
  process.exit(1);
}

const driver = fs.readFileSync(driverPath, 'latin1').split('\n');
const lines = [];
let previousName = null, previousCity = null;
for (const raw of driver) {
  const line = raw.replace(/\r$/, '');
  if (line.length === 0 || line[0] === '*' || line[0] < ' ' || line[0] > '~') continue;
  const name = line.slice(0, 24).padEnd(24, ' ');
  let city = previousCity;
  if (previousCity === null || (name.slice(0, 5) !== '     ' && name !== previousName)) {
    city = cities.get(name.toUpperCase());
    if (!city) fail('City Not Found in CITIES.DAT: ' + line.slice(0, 24) + '\n\r');
  }
  const m = /^(\d\d)\/(\d\d)\/(\d\d\d\d)$/.exec(line.slice(26, 36));
  if (!m || +m[1] < 1 || +m[1] > 12 || +m[2] < 1 || +m[2] > 31)
    fail('Invalid Date in Driver: ' + line.slice(0, 24) + '\n\r...date type must match that specified in DAWNTAB.CFG\n\r');
  lines.push({ name, city, month: +m[1], day: +m[2], year: +m[3] });
  previousName = name;
  previousCity = city;
}

const headings = ['                      SUNRISE, SUNSET AND CIVIL TWILIGHT', ' ',
  'City             Zone     Date  Dawn  Rise   Set  Dusk   Day  Twil Light Night',
  '----------------- --- -------- ----- ----- ----- ----- ----- ----- ----- -----'];
const footer = '   DAWNTAB - (c) 2026 The Dawnix Project\n\f';
let out = [];
let count = 0;
function put(text) {
  out.push(text);
  if (out.length >= 4096) {
    fs.writeSync(1, out.join('\n') + '\n');
    out = [];
  }
}
function pagestart() {
  count = 0;
  for (const h of headings) { put(h); ++count; }
}
pagestart();
let pageCity = null;
for (const l of lines) {
  if (count >= 60) { put(footer.slice(0, -2)); out[out.length - 1] += '\n\f'; pagestart(); }
  const same = l.name.slice(0, 5) === '     ' || l.name === pageCity;
  pageCity = l.name;
  if (!same) { put(''); ++count; }
  const clock = clockof(l.city, l.year, l.month, l.day);
  const dayStart = Date.UTC(l.year, l.month - 1, l.day) ;
  const noon = new Date(dayStart + 12 * 3600000 - clock.offset * 60000);
  const t = SunCalc.getTimes(noon, l.city.lat, l.city.lon);
  const dawn = local(t.dawn, clock.offset, dayStart), rise = local(t.sunrise, clock.offset, dayStart);
  const set = local(t.sunset, clock.offset, dayStart), dusk = local(t.dusk, clock.offset, dayStart);
  let dayLength = 0, night = 0;
  let L = '     ', N = '     ';
  if (rise >= 0 && set >= 0) { dayLength = (set < rise ? set + 86400 : set) - rise; L = hhmm(dayLength); }
  if (dawn >= 0 && dusk >= 0) { night = dawn - dusk + (dusk > dawn ? 86400 : 0); N = hhmm(night); }
  const twilight = 86400 - dayLength - night;
  const code = clock.daylight ? l.city.code[0] + 'D' + l.city.code[2] : l.city.code;
  put(l.name.slice(0, 17) + ' ' + code + ' ' + two(l.month) + '/' + two(l.day) + '/' + two(l.year % 100) + ' ' +
      hhmm(dawn) + ' ' + hhmm(rise) + ' ' + hhmm(set) + ' ' + hhmm(dusk) + ' ' + L + ' ' + hhmm(twilight) + ' ' +
      hhmm(dayLength + twilight) + ' ' + N);
  ++count;
}
while (count < 60) { put(''); ++count; }
out.push(footer.slice(0, -2));
fs.writeSync(1, out.join('\n') + '\n\f');
