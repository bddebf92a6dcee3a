// Reads our event times (suntimes output) on stdin and appends, for each line,
// the same eight events from the astronomy-engine ephemeris, in the same local
// clock time: seconds after local midnight, -1 where the event does not occur
// between that local midnight and the next.
//
//   sunrise / sunset:  the sun's upper limb on the horizon, standard refraction
//   twilights:         the sun's centre at -6, -12 and -18 degrees, no refraction
'use strict';
const Astronomy = require('astronomy-engine');
const readline = require('readline');

// Same order as SunEvents: four rising events, then four setting events.
const kAltitudes = [null, -6, -12, -18];

function secondsAfter(start, time) {
  if (time === null) return -1;
  const s = Math.floor((time.date.getTime() - start.getTime()) / 1000);
  return s >= 0 && s < 86400 ? s : -1;
}

function referenceEvents(year, month, day, latMinutes, lonMinutesWest, zoneMinutes) {
  // Observer longitude is east positive; ours is west positive.
  const observer = new Astronomy.Observer(latMinutes / 60, -lonMinutesWest / 60, 0);
  const midnight = new Date(Date.UTC(year, month - 1, day) - zoneMinutes * 60000);
  const out = [];
  for (const direction of [+1, -1]) {
    for (const altitude of kAltitudes) {
      const t = altitude === null
        ? Astronomy.SearchRiseSet(Astronomy.Body.Sun, observer, direction, midnight, 1)
        : Astronomy.SearchAltitude(Astronomy.Body.Sun, observer, direction, midnight, 1, altitude);
      out.push(secondsAfter(midnight, t));
    }
  }
  return out;
}

const rl = readline.createInterface({ input: process.stdin });
rl.on('line', (line) => {
  if (line.startsWith('#')) {
    process.stdout.write(line + ' ref0 ref1 ref2 ref3 ref4 ref5 ref6 ref7\n');
    return;
  }
  const f = line.trim().split(/\s+/).map(Number);
  const ref = referenceEvents(f[0], f[1], f[2], f[3], f[4], f[5]);
  process.stdout.write(line + ' ' + ref.join(' ') + '\n');
});
