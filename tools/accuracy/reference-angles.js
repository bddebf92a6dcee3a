// Reads the lines of `sunsky angles` on stdin (year month day latitude
// longitude(west+) zone degrees and our four times) and appends the
// ephemeris's instants at which the sun's centre (geometric, topocentric)
// crosses that altitude rising and setting, on the day as the methods take
// it (reference-solarday.js): seconds after local midnight brought into
// 0..86399, -1 where the sun does not reach it in its half of the day; then
// the sun's geometric altitude at the transit and at the two lower
// culminations, to tell a day where the sun only grazes the altitude.
'use strict';
const Astronomy = require('astronomy-engine');
const readline = require('readline');

const kDayMs = 86400000;

function wrapped(seconds) {
  const s = Math.floor(seconds) % 86400;
  return s < 0 ? s + 86400 : s;
}

const rl = readline.createInterface({ input: process.stdin });
rl.on('line', (line) => {
  if (line.startsWith('#')) return;
  const f = line.trim().split(/\s+/).map(Number);
  const [year, month, day, lat, lonWest, zone, degrees] = f;
  const observer = new Astronomy.Observer(lat / 60, -lonWest / 60, 0);
  const midnightMs = Date.UTC(year, month - 1, day) - zone * 60000;
  const since = (t) => (t.date.getTime() - midnightMs) / 1000;
  const noon = new Astronomy.AstroTime(new Date(Date.UTC(year, month - 1, day) + kDayMs / 2 + lonWest / 60 / 15 * 3600000));
  const transit = Astronomy.SearchHourAngle(Astronomy.Body.Sun, observer, 0, noon.AddDays(-0.5), +1).time;
  const before = Astronomy.SearchHourAngle(Astronomy.Body.Sun, observer, 12, transit.AddDays(-0.75), +1).time;
  const after = Astronomy.SearchHourAngle(Astronomy.Body.Sun, observer, 12, transit, +1).time;
  const out = [];
  for (const [direction, start, end] of [[+1, before, transit], [-1, transit, after]]) {
    const t = Astronomy.SearchAltitude(Astronomy.Body.Sun, observer, direction, start, end.ut - start.ut, degrees);
    out.push(t === null ? -1 : wrapped(since(t)));
  }
  for (const t of [transit, before, after]) {
    const eq = Astronomy.Equator(Astronomy.Body.Sun, t, observer, true, true);
    out.push(Astronomy.Horizon(t, observer, eq.ra, eq.dec).altitude.toFixed(5));
  }
  process.stdout.write(line.trim() + ' ' + out.join(' ') + '\n');
});
