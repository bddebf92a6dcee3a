# RMS and largest difference from the ephemeris, by latitude, both methods.
#   gnuplot -e "data='methods-plot.tsv'; out='accuracy-methods.png'" plot-methods.gp
set terminal pngcairo size 1100,520 font "DejaVu Sans,10"
set output out
set multiplot layout 1,2 title "Difference from the ephemeris, 1900–2100, every fifth day, six longitudes"
set xrange [-67:67]
set xtics -60,10,60
set logscale y
set yrange [0.1:3000]
set grid
set xlabel "latitude (degrees, north positive)"
set ylabel "seconds"
set key top center
set title "sunrise and sunset"
plot data using 1:4 with linespoints pt 6 ps 0.6 lc rgb "#1f77b4" dt 2 title "classic, max", \
     data using 1:2 with linespoints pt 7 ps 0.6 lc rgb "#1f77b4" title "classic, RMS", \
     data using 1:5 with linespoints pt 6 ps 0.6 lc rgb "#d62728" dt 2 title "precise, max", \
     data using 1:3 with linespoints pt 7 ps 0.6 lc rgb "#d62728" title "precise, RMS"
set title "twilights (civil, nautical, astronomical)"
plot data using 1:8 with linespoints pt 6 ps 0.6 lc rgb "#1f77b4" dt 2 title "classic, max", \
     data using 1:6 with linespoints pt 7 ps 0.6 lc rgb "#1f77b4" title "classic, RMS", \
     data using 1:9 with linespoints pt 6 ps 0.6 lc rgb "#d62728" dt 2 title "precise, max", \
     data using 1:7 with linespoints pt 7 ps 0.6 lc rgb "#d62728" title "precise, RMS"
unset multiplot
