// The property names of each documenter of the NDoc console, as the console knows them.

#include "PlugIns/DotNetFrameWork/Documentation/NDocAction.h"

namespace Quillax {

const std::vector<TNDocDocumenterProperties>& NDocDocumenterProperties()
{
    static const std::vector<TNDocDocumenterProperties> lists = {
        {&TJQNDocAction::HtmlHelp2Props,
         "CharacterSet,LangID,DeleteCHM,AugmentXmlDataIslands,RegisterTitleWithNamespace,"
         "ParentCollectionNamespace,RegisterTitleAsCollection,OutputDirectory,HtmlHelpName,IncludeFavorites,"
         "Title,SplitTOCs,DefaulTOC,IncludeHierarchy,ShowVisualBasic,RootPageContainsNamespaces,"
         "SortTOCByNamespace,OutputTarget,HeaderHtml,FooterHtml,FilesToInclude,LinkToSdkDocVersion,"
         "ShowMissingSummaries,ShowMissingRemarks,ShowMissingParams,ShowMissingReturns,ShowMissingValues,"
         "DocumentInternals,DocumentProtected,DocumentPrivates,DocumentProtectedInternalAsProtected,"
         "DocumentEmptyNamespaces,IncludeAssemblyVersion,CopyrightText,CopyrightHref,ReferencesPath,"
         "SkipNamespacesWithoutSummaries,UseNamespaceDocSummaries,AutoPropertyBackerSummaries,"
         "AutoDocumentConstructors,DocumentAttributes,ShowTypeIdInAttributes,DocumentedAttributes,"
         "GetExternalSummaries,EditorBrowsableFilter,UseNDocXmlFile"},
        {&TJQNDocAction::JavaDocProps,
         "OutputDirectory,HtmlHelpName,IncludeFavorites,Title,SplitTOCs,DefaulTOC,IncludeHierarchy,"
         "ShowVisualBasic,RootPageContainsNamespaces,SortTOCByNamespace,OutputTarget,HeaderHtml,FooterHtml,"
         "FilesToInclude,LinkToSdkDocVersion,ShowMissingSummaries,ShowMissingRemarks,ShowMissingParams,"
         "ShowMissingReturns,ShowMissingValues,DocumentInternals,DocumentProtected,DocumentPrivates,"
         "DocumentProtectedInternalAsProtected,DocumentEmptyNamespaces,IncludeAssemblyVersion,CopyrightText,"
         "CopyrightHref,ReferencesPath,SkipNamespacesWithoutSummaries,UseNamespaceDocSummaries,"
         "AutoPropertyBackerSummaries,AutoDocumentConstructors,DocumentAttributes,ShowTypeIdInAttributes,"
         "DocumentedAttributes,GetExternalSummaries,EditorBrowsableFilter,UseNDocXmlFile,"
         "DocumentInheritedMembers,DocumentInheritedFrameworkMembers,DocumentExplicitInterfaceImplementations,"
         "DocumentSealedProtected,FeedbackEmailAddress,Preliminary,SdkDocVersion,SdkDocLanguage,"
         "DocumentInheritedAttributes,IncludeDefaultThreadSafety,StaticMembersDefaultToSafe,"
         "InstanceMembersDefaultToSafe,CleanIntermediates"},
        {&TJQNDocAction::LaTeXProps,
         "Title,OutputDirectory,ShowMissingSummaries,ShowMissingRemarks,ShowMissingParams,ShowMissingReturns,"
         "ShowMissingValues,DocumentInternals,DocumentProtected,DocumentPrivates,"
         "DocumentProtectedInternalAsProtected,DocumentEmptyNamespaces,IncludeAssemblyVersion,CopyrightText,"
         "CopyrightHref,ReferencesPath,SkipNamespacesWithoutSummaries,UseNamespaceDocSummaries,"
         "AutoPropertyBackerSummaries,AutoDocumentConstructors,DocumentAttributes,ShowTypeIdInAttributes,"
         "DocumentedAttributes,GetExternalSummaries,EditorBrowsableFilter,UseNDocXmlFile,TextFileFullName,"
         "TexFileBaseName,LatexCompiler,TexFileFullPath,DocumentInheritedMembers,"
         "DocumentInheritedFrameworkMembers,DocumentExplicitInterfaceImplementations,DocumentSealedProtected,"
         "AssemblyVersionInfo,FeedbackEmailAddress,Preliminary,SdkDocVersion,SdkDocLanguage,"
         "DocumentInheritedAttributes,IncludeDefaultThreadSafety,StaticMembersDefaultToSafe,"
         "InstanceMembersDefaultToSafe,CleanIntermediates"},
        {&TJQNDocAction::LinearHtmlProps,
         "IncludeTypeMemberDetails,OutputDirectory,MethodParametersInTable,TypeIncludeRegexp,"
         "NamespaceExcludeRegexp,Title,IncludeHierarchy,SortTOCByNamespace,HeaderHtml,FooterHtml,"
         "FilesToInclude,ShowMissingSummaries,ShowMissingRemarks,ShowMissingParams,ShowMissingReturns,"
         "ShowMissingValues,DocumentInternals,DocumentProtected,DocumentPrivates,"
         "DocumentProtectedInternalAsProtected,DocumentEmptyNamespaces,IncludeAssemblyVersion,CopyrightText,"
         "CopyrightHref,ReferencesPath,SkipNamespacesWithoutSummaries,UseNamespaceDocSummaries,"
         "AutoPropertyBackerSummaries,AutoDocumentConstructors,DocumentAttributes,ShowTypeIdInAttributes,"
         "DocumentedAttributes,GetExternalSummaries,EditorBrowsableFilter,UseNDocXmlFile,"
         "DocumentExplicitInterfaceImplementations,DocumentSealedProtected,AssemblyVersionInfo,SdkDocVersion,"
         "SdkDocLanguage,DocumentInheritedAttributes,IncludeDefaultThreadSafety,StaticMembersDefaultToSafe,"
         "InstanceMembersDefaultToSafe,CleanIntermediates"},
        {&TJQNDocAction::MSDNProps,
         "OutputDirectory,TextFileFullName,TexFileBaseName,LatexCompiler,TexFileFullPath,ShowMissingSummaries,"
         "ShowMissingRemarks,ShowMissingParams,ShowMissingReturns,ShowMissingValues,DocumentInternals,"
         "DocumentProtected,DocumentPrivates,DocumentProtectedInternalAsProtected,DocumentEmptyNamespaces,"
         "IncludeAssemblyVersion,CopyrightText,CopyrightHref,ReferencesPath,SkipNamespacesWithoutSummaries,"
         "UseNamespaceDocSummaries,AutoPropertyBackerSummaries,AutoDocumentConstructors,DocumentAttributes,"
         "ShowTypeIdInAttributes,DocumentedAttributes,GetExternalSummaries,EditorBrowsableFilter,"
         "UseNDocXmlFile,HtmlHelpName,Title,ShowVisualBasic,OutputTarget,SdkLinksOnWeb,IncludeFavorites,"
         "RootPageTOCName,RootPageFileName,RootPageContainsNamespaces,BinaryTOC,HeaderHtml,FooterHtml,"
         "FilesToInclude,AdditionalContentResourceDirectory,ExtensibilityStylesheet,LangID,"
         "DocumentInheritedMembers,DocumentInheritedFrameworkMembers,DocumentExplicitInterfaceImplementations,"
         "DocumentSealedProtected,AssemblyVersionInfo,FeedbackEmailAddress,Preliminary,SdkDocVersion,"
         "SdkDocLanguage,DocumentInheritedAttributes,IncludeDefaultThreadSafety,StaticMembersDefaultToSafe,"
         "InstanceMembersDefaultToSafe,CleanIntermediates"},
        {&TJQNDocAction::MSDN2003Props,
         "OutputDirectory,HtmlHelpName,Title,OutputTarget,SdkLinksOnWeb,IncludeFavorites,RootPageTOCName,"
         "RootPageFileName,RootPageContainsNamespaces,BinaryTOC,HeaderHtml,FooterHtml,FilesToInclude,"
         "AdditionalContentResourceDirectory,ExtensibilityStylesheet,LangID,ShowMissingSummaries,"
         "ShowMissingRemarks,ShowMissingParams,ShowMissingReturns,ShowMissingValues,DocumentInheritedMembers,"
         "DocumentInheritedFrameworkMembers,DocumentExplicitInterfaceImplementations,DocumentInternals,"
         "DocumentProtected,DocumentSealedProtected,DocumentPrivates,DocumentProtectedInternalAsProtected,"
         "DocumentEmptyNamespaces,SkipNamespacesWithoutSummaries,EditorBrowsableFilter,AssemblyVersionInfo,"
         "CopyrightText,CopyrightHref,FeedbackEmailAddress,UseNamespaceDocSummaries,"
         "AutoPropertyBackerSummaries,AutoDocumentConstructors,Preliminary,SdkDocVersion,SdkDocLanguage,"
         "DocumentAttributes,DocumentInheritedAttributes,ShowTypeIdInAttributes,DocumentedAttributes,"
         "IncludeDefaultThreadSafety,StaticMembersDefaultToSafe,InstanceMembersDefaultToSafe,UseNDocXmlFile,"
         "CleanIntermediates"},
        {&TJQNDocAction::XMLProps,
         "OutputFile,ShowMissingSummaries,ShowMissingRemarks,ShowMissingParams,ShowMissingReturns,"
         "ShowMissingValues,DocumentInternals,DocumentProtected,DocumentPrivates,"
         "DocumentProtectedInternalAsProtected,DocumentEmptyNamespaces,IncludeAssemblyVersion,CopyrightText,"
         "CopyrightHref,ReferencesPath,SkipNamespacesWithoutSummaries,UseNamespaceDocSummaries,"
         "AutoPropertyBackerSummaries,AutoDocumentConstructors,DocumentAttributes,ShowTypeIdInAttributes,"
         "DocumentedAttributes,GetExternalSummaries,EditorBrowsableFilter,UseNDocXmlFile,"
         "DocumentInheritedMembers,DocumentInheritedFrameworkMembers,DocumentExplicitInterfaceImplementations,"
         "DocumentSealedProtected,AssemblyVersionInfo,FeedbackEmailAddress,Preliminary,SdkDocVersion,"
         "SdkDocLanguage,DocumentInheritedAttributes,IncludeDefaultThreadSafety,StaticMembersDefaultToSafe,"
         "InstanceMembersDefaultToSafe,CleanIntermediates"},
        {&TJQNDocAction::VSDotNet2003Props,
         "OutputDirectory,HtmlHelpName,Title,IncludeHierarchy,RegisterTitleWithNamespace,CollectionNamespace,"
         "RegisterTitleAsCollection,GenerateCollectionFiles,PlugInNamespace,CollectionTOCStyle,"
         "LinkToSdkDocVersion,CharacterSet,LangID,BuildSeparateIndexFile,DocSetList,Version,"
         "CreateFullTextIndex,IncludeDefaultStopWordList,UseHelpNamespaceMappingFile,HeaderHtml,FooterHtml,"
         "OmitSyntaxSection,IntroductionPage,AboutPageInfo,EmptyIndexTermPage,NavFailPage,AboutPageIconPage,"
         "AdditionalContentResourceDirectory,ExtensibilityStylesheet,ShowMissingSummaries,ShowMissingRemarks,"
         "ShowMissingParams,ShowMissingReturns,ShowMissingValues,DocumentExplicitInterfaceImplementations,"
         "DocumentInternals,DocumentProtected,DocumentSealedProtected,DocumentPrivates,"
         "DocumentProtectedInternalAsProtected,DocumentEmptyNamespaces,SkipNamespacesWithoutSummaries,"
         "EditorBrowsableFilter,IncludeAssemblyVersion,CopyrightText,CopyrightHref,ReferencesPath,"
         "FeedbackEmailAddress,UseNamespaceDocSummaries,AutoPropertyBackerSummaries,AutoDocumentConstructors,"
         "GetExternalSummaries,Preliminary,UseNDocXmlFile,CleanIntermediates,DocumentAttributes,"
         "ShowTypeIdInAttributes,DocumentedAttributes,InheritPlatformSupport,DefaultOSSupport,"
         "SupportCompactFrameworkByDefault,SupportMONOFrameworkByDefault,AdditionalFrameworkList,"
         "AdditionalOSList,AssemblyVersionInfo,DocumentInheritedAttributes,DocumentInheritedFrameworkMembers,"
         "DocumentInheritedMembers,IncludeDefaultThreadSafety,InstanceMembersDefaultToSafe,SdkDocLanguage,"
         "SdkDocVersion,StaticMembersDefaultToSafe"},
    };
    return lists;
}

} // namespace Quillax
