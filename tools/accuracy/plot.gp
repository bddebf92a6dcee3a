# Sunrise and sunset error against latitude, both years.
#   gnuplot -e "data='plot.tsv'; out='accuracy.png'" plot.gp
set terminal pngcairo size 1100,520 font "DejaVu Sans,10"
set output out
set datafile missing "NaN"
set multiplot layout 1,2 title "Difference from the ephemeris (ours − reference), every fifth day"
set xrange [-63:73]
set xtics -60,10,70
set grid
set xlabel "latitude (degrees, north positive)"
set ylabel "minutes"
set key top left
# The two years are drawn half a degree apart so both stay visible.
set title "sunrise"
plot data using ($1==1993 ? $2-0.6 : NaN):3 with points pt 7 ps 0.35 lc rgb "#1f77b4" title "1993", \
     data using ($1==2026 ? $2+0.6 : NaN):3 with points pt 7 ps 0.35 lc rgb "#d62728" title "2026"
set title "sunset"
plot data using ($1==1993 ? $2-0.6 : NaN):4 with points pt 7 ps 0.35 lc rgb "#1f77b4" title "1993", \
     data using ($1==2026 ? $2+0.6 : NaN):4 with points pt 7 ps 0.35 lc rgb "#d62728" title "2026"
unset multiplot
