/*
 * Holds two independent process-wide settings in atomics, so threads read and change them without
 * a lock.
 */
#include "SequenceMode.h"

#include <atomic>
#include <cmath>

namespace SequenceMode {

namespace {
std::atomic<bool> sequencesOn {true};
std::atomic<double> sequenceRate {24.0};
}

bool numberedStillsAsSequences() { return sequencesOn.load(); }
void setNumberedStillsAsSequences(bool on) { sequencesOn.store(on); }
double defaultFrameRate() { return sequenceRate.load(); }

void setDefaultFrameRate(double framesPerSecond)
{
    // A rejected value leaves the previous rate, so readers always get one above 0 and at most
    // 1000.
    if (std::isfinite(framesPerSecond) && framesPerSecond > 0 && framesPerSecond <= 1000)
        sequenceRate.store(framesPerSecond);
}

}
