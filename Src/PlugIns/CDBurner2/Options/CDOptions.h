#pragma once

// The machine's disc settings: the burner aliases, which map a word that projects use to one drive, and the default
// limit of image sizes.

#include "Core/Options/OptionsObject.h"
#include "Platform/Text/StringList.h"

namespace Quillax {

class TJQCDOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQCDOptions, TJQOptionsObject);

public:
    static constexpr int StandardMaxImageSize = 640; ///< MB

    TJQCDOptions() : TJQOptionsObject({.Category = "Other", .Name = "CD/DVD Burning", .Key = "CDBurning"}) {}

    bool CaptureAllDebugMsgs = false;
    int DefaultMaxImageSize = StandardMaxImageSize;

    /// Parallel lists: an alias and its burner text, "ADDRESS PRODUCT".
    const TStringList& GetBurnerAliases() const { return FBurnerAliases; }
    const TStringList& GetBurnerList() const { return FBurnerList; }
    /// Both at once, since they must have the same count.
    void SetBurners(const TStringList& aliases, const TStringList& burners);

    void LoadOptions(IJQOptionsReader& reader) override;
    void SaveOptions(IJQOptionsWriter& writer) override;

private:
    TStringList FBurnerAliases;
    TStringList FBurnerList;
};

using IJQCDOptions = TJQCDOptions;

void RegisterCDOptions();
/// Null when the options are not registered.
TRef<IJQCDOptions> CDOptions();
/// For new actions: the options' default, else 640.
int DefaultMaxImageSize();

/// The burner text of an alias (the first definition, names compared without regard to case), or one of the two
/// "ERROR! ..." texts.
QString AliasToBurner(const QString& alias);
bool IsBurnerError(const QString& burner);

} // namespace Quillax
