// The code pages of the native builds: the ANSI code page modelled as a
// single-byte one (Latin-1: every byte one unit, units below 0x100 held), and
// UTF-8 with U+FFFD for what does not decode.
#pragma once
#include "readers/ini_encoding.h"

const IniCodePage& ModelCodePage();
