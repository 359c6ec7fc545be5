// The two global sections of the configuration file.
#pragma once

// Reads "Global All" and "Global 1" into the settings; once, at start-up.
void ReadGlobalSettings();
// Writes the 21 keys of "Global 1" from the settings.
void WriteGlobalSettings();
