#pragma once
// The Qt application of the fuzz targets that draw text: fonts need one. Started once, from
// LLVMFuzzerInitialize, and never destroyed, since libFuzzer ends the process through exit(), after
// Qt's own globals may be gone.

namespace FuzzApplication {

// Starts an offscreen GUI application and loads the font configuration, which takes seconds under
// the sanitizers and would otherwise be charged to the first input's time limit.
void start(const char* programName);

} // namespace FuzzApplication
