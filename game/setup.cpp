// setup.cpp - start-up of the game: the command line, the runtime's settings
// and start, the game itself and the end of the program.
#include "game/game.h"

#include <string>

void BuildCommandLine(int argc, char** argv) {
    for (int i = 0; i < argc; ++i) {
        StringAppendText(CommandLine, argv[i]);
        StringAppendText(CommandLine, " ");
    }
}

// Full screen at 320 x 240 and 30 frames per second, pointer off, no report
// of runtime errors at the end.
static void WriteRuntimeSettings() {
    RuntimeSettings.ScreenWidth = 320;
    RuntimeSettings.ScreenHeight = 240;
    RuntimeSettings.FramesPerSecond = 30;
    RuntimeSettings.FullScreen = 1;
    RuntimeSettings.PointerOff = 1;
    RuntimeSettings.DisplayOption = 0;
    RuntimeSettings.EndReport = 0;
}

void GameSetup(double first, double second, const char* commandLineText, double fourth) {
    // main passes CommandLine's own text: copy it before CommandLine changes.
    const std::string text = commandLineText ? commandLineText : "";
    StringAssignText(CommandLine, text.c_str());
    WriteRuntimeSettings();
    StartRuntime(first, second, StringBuffer(CommandLine, 256), fourth, "GP2X_PLV");
    ClearRuntimeError();
    GameMain();
    EndProgram();
}

double ApplyScreenSettings() {
    WriteRuntimeSettings();
    return 0;
}

double EmptyStub() { return 0; }
