// float_cast_probe.cpp - makes a whole number of a double far outside int's
// range, for the sanitizer tree's test that float-cast-overflow is among its
// sanitizers: the cast must be reported there, not pass unseen.
//
//   float_cast_probe NUMBER
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const double value = std::strtod(argc > 1 ? argv[1] : "1e300", nullptr);
    const int whole = static_cast<int>(value);
    std::printf("%d\n", whole);
    return 0;
}
