#include "Core/Project/DebuggingInfo.h"

#include "Core/Project/SideFile.h"
#include "Core/Utils/Xml.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

void TProjectDebuggingInfo::SetProjectFilename(const QString& projectFileName)
{
    FFilename = SideFileName(projectFileName, ".ovpbrk");
}

void TProjectDebuggingInfo::SetBreakpoints(const IActionBreakPointList& breakPoints)
{
    if (&breakPoints != FBreakPoints.get()) {
        FBreakPoints->Clear();
        FBreakPoints->AddList(breakPoints);
    }
    FModified = true;
}

void TProjectDebuggingInfo::Load()
{
    if (!FileExists(FFilename))
        return;
    const TXmlNode root = LoadSideFile(FFilename, "project debugging information file");
    FBreakPoints->Clear();
    for (const TXmlNode& node : root.Child(u"breakpoints").Elements(u"breakpoint")) {
        const auto breakPoint = FBreakPoints->AddNewBreakPoint();
        breakPoint->SetActionID(node.Child(u"actionid").Text());
        breakPoint->SetEnabled(StrToBoolDef(node.Child(u"enabled").Text(), true));
        breakPoint->SetCondition(UnEscapeForXML(node.Child(u"condition").Text()));
        breakPoint->SetConditionLang(UnEscapeForXML(node.Child(u"language").Text()));
        breakPoint->SetPassCount(StrToIntDef(node.Child(u"passcount").Text(), 0));
    }
    FModified = false;
}

void TProjectDebuggingInfo::Save()
{
    if (FFilename.isEmpty())
        return;
    SaveSideFile(FFilename, "project debugging info file", [&](const TXmlNode& root) {
        const TXmlNode list = root.AddElement("breakpoints");
        for (const auto& breakPoint : FBreakPoints->Items()) {
            const TXmlNode node = list.AddElement("breakpoint");
            node.AddElement("actionid").SetText(breakPoint->GetActionID());
            node.AddElement("enabled").SetText(breakPoint->GetEnabled() ? "-1" : "0");
            node.AddElement("condition").SetText(EscapeForXML(breakPoint->GetCondition(), true));
            node.AddElement("language").SetText(EscapeForXML(breakPoint->GetConditionLang(), true));
            node.AddElement("passcount").SetText(IntToStr(breakPoint->GetPassCount()));
        }
    });
    FModified = false;
}

} // namespace Quillax
