#pragma once

// How the media engine treats numbered stills: as the frames of one sequence
// (the default) or each as a one-frame movie, and the frame rate a sequence plays
// at when its files carry none. The application mirrors its settings here; the
// values are read by any engine thread when a file is opened.
namespace SequenceMode {

bool numberedStillsAsSequences();
void setNumberedStillsAsSequences(bool on);
double defaultFrameRate();
void setDefaultFrameRate(double framesPerSecond);  // ignored unless positive and finite

}
