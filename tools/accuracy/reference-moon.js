// Reads our moon (moontimes output) on stdin and appends the same from the
// astronomy-engine ephemeris.
//   days:   rise, set, transit (Unix seconds, "none" where none falls in the
//           day [start, start + 86400)) and the lit fraction at start + 12 h.
//           Rise and set: the upper limb at 34' of refraction (SearchRiseSet);
//           the transit: hour angle 0 (SearchHourAngle).
//   phases: the same quarter's instant by SearchMoonQuarter, and the instant
//           at which the apparent elongation (the sun's longitude with its
//           aberration) reaches the quarter.
'use strict';
const Astronomy = require('astronomy-engine');
const readline = require('readline');

function inDay(start, time) {
  if (time === null) return 'none';
  const s = time.date.getTime() / 1000;
  return s >= start && s < start + 86400 ? s.toFixed(1) : 'none';
}

function referenceDay(f) {
  const [lat, lonWest, start] = [f[3], f[4], f[6]];
  const observer = new Astronomy.Observer(lat, -lonWest, 0);
  const begin = Astronomy.MakeTime(new Date(start * 1000));
  const rise = Astronomy.SearchRiseSet(Astronomy.Body.Moon, observer, +1, begin, 1);
  const set = Astronomy.SearchRiseSet(Astronomy.Body.Moon, observer, -1, begin, 1);
  const transit = Astronomy.SearchHourAngle(Astronomy.Body.Moon, observer, 0, begin, +1);
  const lit = Astronomy.Illumination(Astronomy.Body.Moon, new Date((start + 43200) * 1000));
  return [inDay(start, rise), inDay(start, set), inDay(start, transit.time),
          lit.phase_fraction.toFixed(6)];
}

// The elongation with the sun's aberration: the apparent longitudes' difference.
function apparentElongation(time) {
  const moon = Astronomy.Ecliptic(Astronomy.GeoVector(Astronomy.Body.Moon, time, true)).elon;
  const sun = Astronomy.Ecliptic(Astronomy.GeoVector(Astronomy.Body.Sun, time, true)).elon;
  return moon - sun;
}

function referencePhase(quarter, instant) {
  const near = Astronomy.MakeTime(new Date((instant - 86400) * 1000));
  const q = Astronomy.SearchMoonQuarter(near);
  if (q.quarter !== quarter) throw new Error(`quarter ${q.quarter} near ${instant}`);
  const target = 90 * quarter;
  const offset = (t) => {
    let d = (apparentElongation(t) - target) % 360;
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
  };
  const t1 = Astronomy.MakeTime(new Date((instant - 7200) * 1000));
  const t2 = Astronomy.MakeTime(new Date((instant + 7200) * 1000));
  const apparent = Astronomy.Search(offset, t1, t2, { dt_tolerance_seconds: 0.1 });
  return [(q.time.date.getTime() / 1000).toFixed(1), (apparent.date.getTime() / 1000).toFixed(1)];
}

const rl = readline.createInterface({ input: process.stdin });
rl.on('line', (line) => {
  if (line.startsWith('#')) {
    const phases = line.startsWith('# quarter');
    process.stdout.write(line + (phases ? ' ref apparent\n' : ' refrise refset reftransit refillumination\n'));
    return;
  }
  const f = line.trim().split(/\s+/).map(Number);
  const ref = f.length === 2 ? referencePhase(f[0], f[1]) : referenceDay(f);
  process.stdout.write(line + ' ' + ref.join(' ') + '\n');
});
