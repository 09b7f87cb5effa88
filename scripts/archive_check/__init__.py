"""The check that a ZIP file can serve as the application archive setup.exe
carries, for scripts/check-archive.py and scripts/make-archive.py: report()
in report.py checks an archive and says what came of it."""
