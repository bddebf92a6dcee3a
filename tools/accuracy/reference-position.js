// Reads the position lines of `sunsky position` on stdin (unix latitude
// longitudeEast altitude azimuth) and appends the ephemeris's apparent
// altitude and azimuth of the sun's centre for the same instant and place:
// topocentric, of date, with aberration, raised by astronomy-engine's
// "normal" refraction (Saemundsson's formula for 10 deg C and 1010 hPa).
'use strict';
const Astronomy = require('astronomy-engine');
const readline = require('readline');

const rl = readline.createInterface({ input: process.stdin });
rl.on('line', (line) => {
  if (line.startsWith('#')) return;
  const f = line.trim().split(/\s+/).map(Number);
  const observer = new Astronomy.Observer(f[1], f[2], 0);
  const time = Astronomy.MakeTime(new Date(f[0] * 1000));
  const eq = Astronomy.Equator(Astronomy.Body.Sun, time, observer, true, true);
  const hor = Astronomy.Horizon(time, observer, eq.ra, eq.dec, 'normal');
  process.stdout.write(line.trim() + ' ' + hor.altitude.toFixed(6) + ' ' + hor.azimuth.toFixed(6) + '\n');
});
