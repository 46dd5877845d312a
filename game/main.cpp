// main.cpp - the process entry point: hands the command line to GameSetup.
#include "game/game.h"

int main(int argc, char** argv) {
    BuildCommandLine(argc, argv);
    GameSetup(0, 0, StringText(CommandLine), 0);
    return 0;   // not reached: GameSetup ends the program
}
