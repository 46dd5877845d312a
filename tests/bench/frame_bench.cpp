// frame_bench.cpp - the cost of one frame of each screen, headless.
//
// Four measured pieces: one language-menu frame, one game frame in the middle
// of a word, one message-box frame and the start of GameMain up to its first
// menu frame. Headless, PresentFrame's wait is a jump of the virtual clock,
// so the figures leave the frame pacing out.
//
//   plv_bench                      Google Benchmark timings of the four pieces
//   plv_bench --count PIECE N      runs PIECE N times inside plv_measured_region,
//                                  for an instruction count with callgrind
//                                  (count_instructions.sh does that)
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/game.h"
#include "runtime/headless.h"

namespace {

struct StopAtFirstFrame {};

// A fresh runtime and game state, working in the data folder.
void FreshStart() {
    if (chdir(PLV_DATA_DIR) != 0) {
        perror(PLV_DATA_DIR);
        std::exit(1);
    }
    HeadlessReset();
    HeadlessSetTimeLimitMs(1e12);
    InitGlobals();
    for (int slot = 0; slot < 256; ++slot) ClearSprite(slot);
    RuntimeSettings.ScreenWidth = 320;
    RuntimeSettings.ScreenHeight = 240;
    RuntimeSettings.FramesPerSecond = 30;
    StartRuntime(0, 0, nullptr, 0, "GP2X_PLV");
    SeedRandom(7);
}

// GameMain from its first line to its first presented menu frame.
void StartUpToFirstMenuFrame() {
    FreshStart();
    HeadlessOnFrame([](long) { throw StopAtFirstFrame{}; });
    try {
        GameMain();
    } catch (const StopAtFirstFrame&) {
    }
    HeadlessOnFrame(nullptr);
}

// The game's state in the middle of an English word, three letters guessed.
void PrepareGameFrame() {
    StartUpToFirstMenuFrame();
    LoadEnglishWords();
    LanguageNumber = 2;
    StartNewWord(LanguageNumber);
    ResetLetterKeys();
    RoundRunning = 1;
    const char* guesses[] = {"E", "A", "Q"};
    for (const char* g : guesses) {
        double key = CodeOfFirstChar(RtString(g)) - 65;
        ElementAt(Keys, key).State = 3;
        StringAssignText(ChosenLetter, g);
        MakeGuess();
    }
    MissAnimating = 0;
    MissFrame = 0;
    SelectedIndex = 4;
}

// A quit dialog over the saved game frame; the script presses B once the
// wanted number of frames has been shown.
void RunMessageBoxFrames(long frames) {
    HeadlessHoldFrames(static_cast<int>(frames));
    HeadlessHoldFrames(2, {32});
    SizeArray(DialogLines, 2);
    SizeArray(DialogButtonCaptions, 2);
    StringAssign(ElementAt(DialogLines, 0), CenterText("Are you sure you want to quit", 38));
    StringAssign(ElementAt(DialogLines, 1), CenterText("game and return to main menu?", 38));
    StringAssignText(ElementAt(DialogButtonCaptions, 0), "Yes");
    StringAssignText(ElementAt(DialogButtonCaptions, 1), "No");
    MessageBox(DialogLines, DialogButtonCaptions, "Quit", 255);
}

void BM_StartUpToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) StartUpToFirstMenuFrame();
}

void BM_MenuFrame(benchmark::State& state) {
    StartUpToFirstMenuFrame();
    for (auto _ : state) MenuFrame();
}

void BM_GameFrame(benchmark::State& state) {
    PrepareGameFrame();
    for (auto _ : state) GameFrame();
}

void BM_MessageBoxFrame(benchmark::State& state) {
    PrepareGameFrame();
    GameFrame();
    long frames = 0;
    for (auto _ : state) {
        long before = HeadlessFrameCount();
        RunMessageBoxFrames(30);
        frames += HeadlessFrameCount() - before;
    }
    state.SetItemsProcessed(frames);
    state.counters["per_frame_ns"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_StartUpToFirstMenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MessageBoxFrame)->Unit(benchmark::kMillisecond);

}  // namespace

// The one region callgrind counts (--toggle-collect=plv_measured_region).
extern "C" __attribute__((noinline)) void plv_measured_region(const char* piece, long n) {
    if (std::strcmp(piece, "startup") == 0) {
        for (long k = 0; k < n; ++k) StartUpToFirstMenuFrame();
    } else if (std::strcmp(piece, "menu") == 0) {
        for (long k = 0; k < n; ++k) MenuFrame();
    } else if (std::strcmp(piece, "game") == 0) {
        for (long k = 0; k < n; ++k) GameFrame();
    } else if (std::strcmp(piece, "msgbox") == 0) {
        RunMessageBoxFrames(n);
    }
}

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--count") == 0) {
        std::string piece = argv[2];
        long n = std::atol(argv[3]);
        // Everything a piece needs before it is measured happens outside the
        // counted region.
        if (piece == "menu") StartUpToFirstMenuFrame();
        if (piece == "game" || piece == "msgbox") {
            PrepareGameFrame();
            GameFrame();
        }
        long framesBefore = HeadlessFrameCount();
        plv_measured_region(piece.c_str(), n);
        std::printf("%s: %ld runs, %ld frames presented\n", piece.c_str(), n,
                    HeadlessFrameCount() - framesBefore);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
