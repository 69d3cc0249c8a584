#!/usr/bin/env bash
# Runs a Windows program of the build under Wine: CMake's emulator for the
# Windows tests. Wine passes no QT_ variable to a Windows program, but passes
# WINEQT_ ones without their prefix: Qt's offscreen platform unless
# WINEQT_QPA_PLATFORM names another, the fonts of ZONIVO_WINE_FONTS, and Qt's
# messages on the standard error, where Wine shows them. A program that has
# not ended after ZONIVO_WINE_CALL_LIMIT seconds (15 minutes unless told) is
# stopped, so that a hung one cannot hold the run.
set -euo pipefail
export WINEQT_QPA_PLATFORM=${WINEQT_QPA_PLATFORM:-offscreen}
export WINEQT_QPA_FONTDIR=${ZONIVO_WINE_FONTS:-}
export WINEQT_FORCE_STDERR_LOGGING=1
exec timeout --kill-after=10 "${ZONIVO_WINE_CALL_LIMIT:-900}" wine "$@"
