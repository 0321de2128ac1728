/*
 * Holds what the checksum actions share: their settings, the run with its comparisons, and the
 * registration of their properties. A derived class passes a TKind to the constructor, calls
 * DescribeChecksum from its own Describe, and implements Calculate. Execute then needs Calculate
 * for the main file and, if a file comparison is on, again for the second.
 */
#pragma once

#include "Core/ActionBase/Action.h"
#include "Platform/Files/Path.h"

namespace Quillax {

/// Puts a file's checksum into a variable, and compares it with that of another file and with a given one.
class TFileChecksumAction : public TJQAction {
public:
    QString FileName;
    TVariableName JQVariable;
    bool FailIfDiffToFile = false;
    QString CompareToFile;
    /// These two are stored under names that end in the checksum's.
    bool FailIfDiffToValue = false;
    QString CompareToValue;

    QString GetFormattedDescription() const override;

protected:
    // Only the pointers are copied into FKind, so the texts must outlive the action, as string
    // literals do. Case applies to the comparison with a given value, not to that between two
    // files.
    struct TKind {
        const char* Name;
        const char* ShortName;
        const char* MatchText;
        Qt::CaseSensitivity Case;
    };
    // Lets Calculate say in its error which file it was working on.
    enum class TWhichFile { First, Second };

    explicit TFileChecksumAction(const TKind& kind) : FKind(kind) {}

    template <class T>
    static void DescribeChecksum(TClassBuilder<T>& type, const TKind& kind);

    bool Execute() override;
    /// Nothing, after logging why, for a file that cannot be read.
    virtual std::optional<QString> Calculate(const TPath& file, TWhichFile which) = 0;

private:
    std::optional<QString> ChecksumOf(const TPath& file, TWhichFile which);
    bool MatchesFile(const QString& checksum);
    bool MatchesValue(const QString& checksum);

    const TKind FKind;
};

template <class T>
void TFileChecksumAction::DescribeChecksum(TClassBuilder<T>& type, const TKind& kind)
{
    const QString name = kind.Name;
    const QString shortName = kind.ShortName;
    const QString failsIfDifferent = "The action will fail if the " + name + " of the main file is different from ";
    type.ActionName("Calculate File " + name).Group("File " + name);
    type.Property("FileName", &T::FileName)
        .Caption("Filename")
        .Help("Name of file to calculate the " + name)
        .Required("File Name", "Filename has not been set");
    type.Property("JQVariable", &T::JQVariable)
        .Caption("Variable")
        .Help("Save the value of the file's " + name + " to the variable");
    type.Property("FailIfDiffToFile", &T::FailIfDiffToFile)
        .Caption("Fail if Different to File")
        .Help(failsIfDifferent + "the " + name + " of the comparison file");
    type.Property("CompareToFile", &T::CompareToFile)
        .Caption("Comparison filename")
        .Help("The name of the 2nd file to calculate the " + name + " of");
    // The stored name depends on ShortName: "CRC" gives "FailIfDiffToCRC" and, below,
    // "CompareToCRC". Changing ShortName would therefore cut off values saved under the old names.
    type.Property("FailIfDiffTo" + shortName, &T::FailIfDiffToValue)
        .Caption("Fail if Different to " + shortName)
        .Help(failsIfDifferent + "this specified " + name);
    type.Property("CompareTo" + shortName, &T::CompareToValue)
        .Caption("Comparison " + shortName)
        .Help("The comparison " + name);
}

} // namespace Quillax
