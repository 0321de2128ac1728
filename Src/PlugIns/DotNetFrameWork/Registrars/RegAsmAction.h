#pragma once

#include "PlugIns/DotNetFrameWork/Common/DotNetAction.h"

namespace Quillax {

QUILLAX_ENUM(TRegAsmMode, asmRegister, asmUnregister, asmGenerateRegFile, asmGenAndRegTLB);

/// The framework's "Regasm.exe".
class TRegasmBaseAction : public TJQDotNetAction {
    QUILLAX_CLASS(TRegasmBaseAction, TJQDotNetAction);

public:
    TJQDotNetToolType GetDotNetToolType() const override { return TJQDotNetToolType::ttFramework; }
    QString GetDotNetTool() const override { return u"Regasm.exe"_s; }
};

/// Registers an assembly for COM or takes it out, writes a registry script, or exports and registers a type library.
class TJQRegasmAction : public TRegasmBaseAction {
    QUILLAX_CLASS(TJQRegasmAction, TRegasmBaseAction);

public:
    TRegAsmMode RegAsmMode = TRegAsmMode::asmRegister;
    QString AssemblyPath;
    QString ExportToTLB;
    QString GenRegFile;
    bool Codebase = false;
    bool Registered = false;
    bool NoLogo = false;
    bool Silent = false;
    bool Verbose = false;
    bool UnregisterTlb = false;
    QString AsmPath; ///< Stored only.

    QString GetFormattedDescription() const override;

protected:
    bool GetCommandLine(TCommandLine& commandLine) override;
    bool Validate(TJQActionValidationError& errors) override;

private:
    /// "/tlb" or "/regfile", with ":" and the file when there is one.
    bool AddFileSwitch(TCommandLine& commandLine, const QString& name, const QString& caption, const QString& file);
};

} // namespace Quillax
