// The next sunrise, sunset and twilights after given instants, from the
// astronomy-engine ephemeris: the fixture of dawntab's --next test.
//   node reference.js > tests/data/nextevent/reference.tsv
// Each line: place, latitude, longitude (degrees, east positive), the start
// as Unix seconds (UT), the event, and the event's Unix seconds.
//   sunrise / sunset:  the sun's upper limb on the horizon, standard refraction
//   twilights:         the sun's centre at -6, -12 and -18 degrees
'use strict';
const Astronomy = require('astronomy-engine');

const places = [
  // name, latitude, longitude as CITIES.DAT gives them (degrees and minutes)
  ['Denver CO', 39 + 44 / 60, -(104 + 59 / 60)],
  ['Sydney AU', -(33 + 52 / 60), 151 + 13 / 60],
  ['Reykjavik IS', 64 + 8 / 60, -(21 + 54 / 60)],
];
const starts = ['2026-03-20T12:00:00Z', '2026-06-21T00:00:00Z', '2026-12-21T18:30:00Z'];
const events = [
  ['sunrise', +1, null], ['civil_dawn', +1, -6], ['nautical_dawn', +1, -12], ['astronomical_dawn', +1, -18],
  ['sunset', -1, null], ['civil_dusk', -1, -6], ['nautical_dusk', -1, -12], ['astronomical_dusk', -1, -18],
];

console.log(`# astronomy-engine 2.1.19 (npm)`);
console.log('# place\tlatitude\tlongitude\tstart\tevent\tinstant');
for (const [name, lat, lon] of places) {
  const observer = new Astronomy.Observer(lat, lon, 0);
  for (const start of starts) {
    const t0 = new Date(start);
    for (const [event, direction, altitude] of events) {
      const t = altitude === null
        ? Astronomy.SearchRiseSet(Astronomy.Body.Sun, observer, direction, t0, 400)
        : Astronomy.SearchAltitude(Astronomy.Body.Sun, observer, direction, t0, 400, altitude);
      const instant = t === null ? -1 : Math.round(t.date.getTime() / 1000);
      console.log([name, lat.toFixed(4), lon.toFixed(4), t0.getTime() / 1000, event, instant].join('\t'));
    }
  }
}
