#pragma once

// What the studio and the pages of action packages ask about file sets.

#include "Core/Interfaces/FileSets.h"

namespace Quillax {

using IJQFileSetFilterRegistry = class TJQFileSetFilterRegistry;

class TJQFileSetDesignServices : public TObject {
public:
    /// The file sets of the project that the studio is editing; none without a studio.
    TRef<IJQFileSetList> GetFileSetList() const;
};

using IJQFileSetDesignServices = TJQFileSetDesignServices;

struct TCoreFileSets {
    static TRef<IJQFileSetDesignServices> DesignService();
    static TRef<IJQFileSetFilterRegistry> FilterRegistry();
};

struct TFileSetCodeCompletion {
    static bool IsFileSetClass(const TClassInfo& type);
    static bool ShowInCodeCompletion(const QString& propertyName);
};

} // namespace Quillax
