"""A scratch directory holding the built dawntab beside the bundled data files, as
the program is found after an install of a private copy; the caller removes it."""
import os
import shutil
import tempfile


def copyprogram(build, source, prefix):
    directory = tempfile.mkdtemp(prefix=prefix)
    shutil.copy(os.path.join(build, "dawntab"), directory)
    for name in ("CITIES.DAT", "TIMEZONE.DAT", "TZNAMES.DAT", "DAWNTAB.CFG"):
        shutil.copy(os.path.join(source, "data", name), directory)
    return directory
