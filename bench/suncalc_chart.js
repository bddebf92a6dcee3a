// The chart's work done with suncalc, for comparison: reads CITIES.DAT and a
// driver file (city in columns 1-24, MM/DD/YYYY in 27-36), and writes for
// each line the city, the date and dawn, sunrise, sunset and dusk (civil) as
// HH:MM:SS in the city's standard time.
//   node suncalc_chart.js CITIES.DAT DRIVER > chart
'use strict';
const fs = require('fs');
const SunCalc = require('suncalc');

const [citiesPath, driverPath] = process.argv.slice(2);
const cities = new Map();
const zones = new Map();
for (const line of fs.readFileSync(process.argv[4] || citiesPath.replace(/CITIES\.DAT$/, 'TIMEZONE.DAT'), 'latin1').split('\n')) {
  if (line.length < 34 || line[0] === '*') continue;
  const hours = parseInt(line.slice(28, 31), 10);
  const minutes = parseInt(line.slice(32, 34), 10);
  zones.set(line.slice(0, 3), Math.sign(hours || 1) * (Math.abs(hours) * 60 + minutes));
}
for (const line of fs.readFileSync(citiesPath, 'latin1').split('\n')) {
  if (line.length < 45 || line[0] === '*') continue;
  const lat = (parseInt(line.slice(25, 27), 10) + parseInt(line.slice(28, 30), 10) / 60) * (line[24] === 'S' ? -1 : 1);
  const lon = (parseInt(line.slice(32, 35), 10) + parseInt(line.slice(36, 38), 10) / 60) * (line[31] === 'W' ? -1 : 1);
  cities.set(line.slice(0, 24).toUpperCase(), { lat, lon, zone: zones.get(line.slice(39, 42)) || 0 });
}

function clock(time, zone) {
  const t = time.getTime();
  if (Number.isNaN(t)) return '        ';
  const s = ((Math.floor(t / 1000 + zone * 60) % 86400) + 86400) % 86400;
  const h = Math.floor(s / 3600), m = Math.floor(s / 60) % 60, sec = s % 60;
  return String(h).padStart(2, '0') + ':' + String(m).padStart(2, '0') + ':' + String(sec).padStart(2, '0');
}

const out = [];
let pending = 0;
for (const line of fs.readFileSync(driverPath, 'latin1').split('\n')) {
  if (line.length < 36 || line[0] === '*') continue;
  const city = cities.get(line.slice(0, 24).toUpperCase());
  const month = +line.slice(26, 28), day = +line.slice(29, 31), year = +line.slice(32, 36);
  const noon = new Date(Date.UTC(year, month - 1, day, 12) - city.zone * 60000);
  const t = SunCalc.getTimes(noon, city.lat, city.lon);
  out.push(line.slice(0, 24) + ' ' + line.slice(26, 36) + ' ' + clock(t.dawn, city.zone) + ' ' +
           clock(t.sunrise, city.zone) + ' ' + clock(t.sunset, city.zone) + ' ' + clock(t.dusk, city.zone));
  if (++pending === 4096) {
    process.stdout.write(out.join('\n') + '\n');
    out.length = 0;
    pending = 0;
  }
}
process.stdout.write(out.join('\n') + '\n');
