// The two global sections of the configuration file.
#pragma once

// Reads "Global All" and "Global 1" into the settings; once, at start-up.
void ReadGlobalSettings();
// Writes the keys of "Global 1" from the settings, as their rows say.
void WriteGlobalSettings();
// Writes one key of "Global 1" (RootDockLeft, ...) as WriteGlobalSettings does.
void WriteGlobalSetting(const wchar_t* key);
