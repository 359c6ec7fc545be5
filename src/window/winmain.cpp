/*
 * Passes the instance handle to TarnwickMain and returns its result as the process exit code.
 */
#include "window/startup.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    return TarnwickMain(instance);
}
