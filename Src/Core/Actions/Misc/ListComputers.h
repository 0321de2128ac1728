#pragma once

#include "Core/Utils/ComputerList.h"
#include "Platform/Base/Object.h"

namespace Quillax {

/// The names of the computers on the network. Empty until the first `Refresh`.
class TJQComputerList : public TObject {
public:
    int GetCount() const { return FComputers.GetCount(); }
    QString GetItem(int index) const { return FComputers.GetItem(index).Name; }
    void Refresh() { FComputers.Read(); }

private:
    TSPComputerList FComputers;
};

using IJQComputerList = TJQComputerList;

inline TRef<IJQComputerList> CreateComputerList()
{
    return Create<TJQComputerList>();
}

} // namespace Quillax
