#include "Core/Interfaces/ScriptInterruption.h"

#include <utility>

namespace Quillax {
namespace {

thread_local const TEvent* CurrentEvent = nullptr;

} // namespace

TScriptInterruption::TScriptInterruption(const TEvent& event) : FOuter(std::exchange(CurrentEvent, &event)) {}

TScriptInterruption::~TScriptInterruption()
{
    CurrentEvent = FOuter;
}

const TEvent* TScriptInterruption::Current()
{
    return CurrentEvent;
}

} // namespace Quillax
