# The sun's position against the ephemeris: difference against its altitude.
#   gnuplot -e "data='position-plot.tsv'; out='accuracy-position.png'" plot-position.gp
set terminal pngcairo size 1100,520 font "DejaVu Sans,10"
set output out
set multiplot layout 1,2 title "Sun's position minus astronomy-engine, random instants 1900–2100 and places"
set xrange [-90:90]
set xtics -90,15,90
set grid
set xlabel "altitude of the sun (degrees)"
set ylabel "arcseconds"
set key top left
set title "altitude"
plot data using 1:2 with points pt 7 ps 0.2 lc rgb "#1f77b4" notitle
set title "azimuth, on the sky (Δaz · cos altitude)"
plot data using 1:3 with points pt 7 ps 0.2 lc rgb "#d62728" notitle
unset multiplot
