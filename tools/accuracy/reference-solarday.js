// Reads the grid of the methods program on stdin (its first six columns:
// year month day latitude longitude zone) and writes, for each line, those
// six columns and the same eight events from the astronomy-engine ephemeris
// for the same day as the methods take it: the rising events between the
// lower culmination and the transit nearest the date's local mean noon, the
// setting events between that transit and the next lower culmination. Times
// are seconds after local midnight of the date, brought into 0..86399 by
// whole days, -1 where the event does not occur in its half of the day.
// Then the transit and the two lower culminations, in seconds after local
// midnight (not brought into the day), and the altitude of the sun's centre
// at each (degrees, geometric), so that a missing event can be told to lie
// near a culmination, where the sun only grazes the altitude.
//
//   sunrise / sunset:  the sun's upper limb on the horizon, standard refraction
//   twilights:         the sun's centre at -6, -12 and -18 degrees, no refraction
'use strict';
const Astronomy = require('astronomy-engine');
const readline = require('readline');

const kAltitudes = [null, -6, -12, -18];
const kDayMs = 86400000;

function wrapped(seconds) {
  const s = Math.floor(seconds) % 86400;
  return s < 0 ? s + 86400 : s;
}

function referenceEvents(year, month, day, latMinutes, lonMinutesWest, zoneMinutes) {
  const observer = new Astronomy.Observer(latMinutes / 60, -lonMinutesWest / 60, 0);
  const midnightMs = Date.UTC(year, month - 1, day) - zoneMinutes * 60000;
  const since = (t) => (t.date.getTime() - midnightMs) / 1000;
  // Local mean noon in UT, and the transit nearest it.
  const noon = new Astronomy.AstroTime(new Date(Date.UTC(year, month - 1, day) + kDayMs / 2 + lonMinutesWest / 60 / 15 * 3600000));
  const transit = Astronomy.SearchHourAngle(Astronomy.Body.Sun, observer, 0, noon.AddDays(-0.5), +1).time;
  const before = Astronomy.SearchHourAngle(Astronomy.Body.Sun, observer, 12, transit.AddDays(-0.75), +1).time;
  const after = Astronomy.SearchHourAngle(Astronomy.Body.Sun, observer, 12, transit, +1).time;
  const out = [];
  for (const [direction, start, end] of [[+1, before, transit], [-1, transit, after]]) {
    const limit = end.ut - start.ut;
    for (const altitude of kAltitudes) {
      const t = altitude === null
        ? Astronomy.SearchRiseSet(Astronomy.Body.Sun, observer, direction, start, limit)
        : Astronomy.SearchAltitude(Astronomy.Body.Sun, observer, direction, start, limit, altitude);
      out.push(t === null ? -1 : wrapped(since(t)));
    }
  }
  out.push(since(transit).toFixed(1), since(before).toFixed(1), since(after).toFixed(1));
  for (const t of [transit, before, after]) {
    const eq = Astronomy.Equator(Astronomy.Body.Sun, t, observer, true, true);
    out.push(Astronomy.Horizon(t, observer, eq.ra, eq.dec).altitude.toFixed(5));
  }
  return out;
}

const rl = readline.createInterface({ input: process.stdin });
rl.on('line', (line) => {
  if (line.startsWith('#')) return;
  const f = line.trim().split(/\s+/).slice(0, 6).map(Number);
  const ref = referenceEvents(f[0], f[1], f[2], f[3], f[4], f[5]);
  process.stdout.write(f.join(' ') + ' ' + ref.join(' ') + '\n');
});
