/*
 * Computes a file's digest with the chosen algorithm and stores it in a variable or, without one,
 * reports it in the success message. Only the file name is required; a missing file fails the
 * action before any hashing.
 */
#include "PlugIns/FileAndMiscPackage/Checksums/FileHashAction.h"

#include "Core/Utils/Hash.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/Format.h"

namespace Quillax {

void TFileHashAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.file.hash").ActionName("Get File Hash").Help(3301);
    type.Property("FileName", &Self::FileName).Required("File Name", "Filename has not been set");
    type.Property("Variable", &Self::Variable);
    type.Property("Algorithm", &Self::Algorithm);
    type.Property("UpperCase", &Self::UpperCase);
}

QString TFileHashAction::GetFormattedDescription() const
{
    return Format("%s [%s]", GetActionName(), ExtractFileName(FileName));
}

bool TFileHashAction::Execute()
{
    const TPath file = ExpandRequired("FileName", FileName).Value;
    if (!FileExists(file))
        return Fail(Format("File [%s] does not exist", file.Shown()));

    // The cast goes by position, so an algorithm added to one enum needs the same place in the
    // other.
    const QString digest = THash::GetHashStringFromFile(file.Text(), THashAlgorithm(Algorithm));
    const QString hash = UpperCase ? digest.toUpper() : digest;
    if (Variable.isEmpty())
        return Succeed(Format("File [%s] %s hash [%s]", file.Shown(), AlgorithmName(), hash));
    SetVariable(Variable, hash);
    return Succeed(Format("Variable [%s] set to %s hash [%s]", Variable, AlgorithmName(), hash));
}

} // namespace Quillax
