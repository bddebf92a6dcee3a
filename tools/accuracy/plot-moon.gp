# Moonrise and moonset against the ephemeris: RMS and largest difference by latitude.
#   gnuplot -e "data='moon-plot.tsv'; out='accuracy-moon.png'" plot-moon.gp
set terminal pngcairo size 800,480 font "DejaVu Sans,10"
set output out
set title "Moonrise and moonset against the ephemeris, random place-days 1900–2100"
set xrange [-62:62]
set xtics -60,10,60
set yrange [0:*]
set grid
set xlabel "latitude (degrees, north positive)"
set ylabel "seconds"
set key top center
plot data using 1:3 with linespoints pt 6 ps 0.7 lc rgb "#d62728" dt 2 title "max", \
     data using 1:2 with linespoints pt 7 ps 0.7 lc rgb "#1f77b4" title "RMS"
