#pragma once

#include <functional>

namespace Quillax {

/// Runs work that lays out text or paints with Qt Gui, on the thread of the application object, and returns once it is
/// done; what it raises is raised here. A studio's application is used; any other host gets one on first use, made on
/// a thread of its own for the offscreen platform. Work from several runs takes its turn.
void OnGuiThread(const std::function<void()>& work);

} // namespace Quillax
