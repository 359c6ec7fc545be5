/*
 * Hands the process's start straight to TarnwickMain, whose result becomes the exit code.
 */
#include "window/program.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    return TarnwickMain(instance);
}
