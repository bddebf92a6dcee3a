#pragma once
// F6 on the main screen: a window with more of the sun for the date and
// place on the main screen (solar noon and the sun's altitude then, the
// golden and blue hours, the azimuths of sunrise and sunset, the day length
// and its change from the day before), centred over the main window. Esc
// closes it and the main screen is as it was.

void detailsbox();
