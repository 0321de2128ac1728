#pragma once

#include "Core/Scripting/Dispatch/DispatchBase.h"

namespace Quillax {

class TCoreScriptingService;

/// A string list as scripts see it.
class TStrings_Wrapper : public TBaseWrapper {
    QUILLAX_CLASS(TStrings_Wrapper, TObject);

public:
    explicit TStrings_Wrapper(const TRef<TStringsObject>& strings) : TBaseWrapper(strings), List(*strings->List) {}

    TStrings& List;
};

/// Registers that wrapper, and the classes through which scripts make lists.
void RegisterStringsWrapper(TCoreScriptingService& service);

} // namespace Quillax
