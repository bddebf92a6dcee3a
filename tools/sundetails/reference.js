// Reads the case table (tests/data/sundetails/cases.tsv) on stdin and writes,
// for each case, the sun's details from the astronomy-engine ephemeris in the
// case's local clock time: seconds after local midnight, -1 (or an empty
// angle) where the event does not occur between that midnight and the next.
//
//   noon            the sun's transit (hour angle 0)
//   noon_alt        the sun's geometric altitude then, degrees
//   g/b crossings   the sun's centre at +6, -4 and -8 degrees, no refraction,
//                   rising after midnight and setting before the next
//   rise/set az     the sun's azimuth at sunrise and sunset (upper limb, standard
//                   refraction), degrees clockwise from north
//   change          day length (sunrise to sunset) less the day before's, seconds
'use strict';
const Astronomy = require('astronomy-engine');
const readline = require('readline');

function secondsAfter(start, time) {
  if (time === null) return -1;
  const s = Math.floor((time.date.getTime() - start.getTime()) / 1000);
  return s >= 0 && s < 86400 ? s : -1;
}

function riseSet(observer, midnight) {
  const rise = Astronomy.SearchRiseSet(Astronomy.Body.Sun, observer, +1, midnight, 1);
  const set = Astronomy.SearchRiseSet(Astronomy.Body.Sun, observer, -1, midnight, 1);
  return [rise, set, secondsAfter(midnight, rise), secondsAfter(midnight, set)];
}

function azimuth(observer, time) {
  const eq = Astronomy.Equator(Astronomy.Body.Sun, time, observer, true, true);
  return Astronomy.Horizon(time, observer, eq.ra, eq.dec, 'normal').azimuth;
}

function dayLength(rise, set) {
  if (rise < 0 || set < 0) return -1;
  return (set < rise ? set + 86400 : set) - rise;
}

function details(year, month, day, latMinutes, lonMinutesWest, zoneMinutes) {
  const observer = new Astronomy.Observer(latMinutes / 60, -lonMinutesWest / 60, 0);
  const midnight = new Date(Date.UTC(year, month - 1, day) - zoneMinutes * 60000);
  const noon = Astronomy.SearchHourAngle(Astronomy.Body.Sun, observer, 0, midnight, +1);
  const eq = Astronomy.Equator(Astronomy.Body.Sun, noon.time, observer, true, true);
  const noonAlt = Astronomy.Horizon(noon.time, observer, eq.ra, eq.dec, null).altitude;
  const cross = (direction, altitude) =>
    secondsAfter(midnight, Astronomy.SearchAltitude(Astronomy.Body.Sun, observer, direction, midnight, 1, altitude));
  const [riseTime, setTime, rise, set] = riseSet(observer, midnight);
  const before = riseSet(observer, new Date(midnight.getTime() - 86400000));
  const length = dayLength(rise, set);
  const lengthBefore = dayLength(before[2], before[3]);
  return [
    secondsAfter(midnight, noon.time), noonAlt.toFixed(3),
    cross(+1, -4), cross(+1, 6), cross(-1, 6), cross(-1, -4),
    cross(+1, -8), cross(-1, -8),
    rise >= 0 ? azimuth(observer, riseTime).toFixed(3) : '',
    set >= 0 ? azimuth(observer, setTime).toFixed(3) : '',
    length, length >= 0 && lengthBefore >= 0 ? length - lengthBefore : '',
  ];
}

const kColumns = 'noon noon_alt rise_m4 rise_p6 set_p6 set_m4 rise_m8 set_m8 rise_az set_az day_length change';
const rl = readline.createInterface({ input: process.stdin });
rl.on('line', (line) => {
  if (line.startsWith('#')) {
    process.stdout.write(line + ' ' + kColumns + '\n');
    return;
  }
  const f = line.trim().split(/\s+/);
  const n = f.slice(0, 6).map(Number);
  process.stdout.write(f.join(' ') + ' ' + details(...n).join(' ') + '\n');
});
