#include "Core/Scripting/Python/Backend/Interpreter.h"

#include "Core/Scripting/Managed/ResidentThread.h"
#include "Core/Scripting/Python/Backend/Values.h"
#include "Platform/Base/Finally.h"
#include "Platform/System/Backend.h"

#include <csignal>

namespace Quillax::Python {
namespace {

#include "Installation.inc"

PyObject* HostGlobals = nullptr;

void Require(const PyStatus& status)
{
    if (PyStatus_Exception(status))
        throw EBackendUnavailable(u"Python cannot start : "_s + status.err_msg);
}

/// Isolated: it leaves the locale, the environment and the signals of the process as they are.
void Initialize()
{
    PyPreConfig preConfig;
    PyPreConfig_InitIsolatedConfig(&preConfig);
    preConfig.utf8_mode = 1;
    Require(Py_PreInitialize(&preConfig));
    PyImport_AppendInittab("_orvanta", &CreateCoreModule);

    PyConfig config;
    PyConfig_InitIsolatedConfig(&config);
    const TFinally clear([&] { PyConfig_Clear(&config); });
    Require(PyConfig_SetBytesString(&config, &config.program_name, PythonProgram));
    Require(Py_InitializeFromConfig(&config));
}

/// The first import of this module takes SIGINT over, whatever the configuration says.
void ImportSignalsHarmlessly()
{
    struct sigaction former {};
    sigaction(SIGINT, nullptr, &former);
    const TFinally restore([&] { sigaction(SIGINT, &former, nullptr); });
    Checked(PyImport_ImportModule("_signal"));
}

void LoadHostModule()
{
    try {
        ImportSignalsHarmlessly();
        const TPyRef code = Checked(Py_CompileString(HostSource, "<orvanta>", Py_file_input));
        HostGlobals = PyModule_GetDict(Checked(PyImport_ExecCodeModule("_orvanta_host", code.get())).release());
    } catch (const EPending&) {
        throw EBackendUnavailable("Python cannot start : " + TakeExceptionText());
    }
}

/// Empty when it has started. A failure is final: the interpreter cannot be initialised twice.
QString Start()
{
    try {
        // The C modules of the standard library expect the interpreter's symbols to be global.
        const TSharedLibrary library("libpython3.11.so.1.0", TSharedLibrary::TSymbols::Global);
        RunOnResidentThread([] {
            Initialize();
            const TFinally unlock(&PyEval_SaveThread);
            LoadHostModule();
        });
        return {};
    } catch (const std::exception& error) {
        return MessageOf(error);
    }
}

} // namespace

void StartInterpreter()
{
    static const QString failure = Start();
    if (!failure.isEmpty())
        throw EBackendUnavailable(failure);
}

PyObject* HostName(const char* name)
{
    PyObject* value = PyDict_GetItemString(HostGlobals, name);
    Assert(value != nullptr, "A script has damaged the Python host");
    return value;
}

TPyRef TakeException()
{
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    if (value && traceback)
        PyException_SetTraceback(value, traceback);
    Py_XDECREF(type);
    Py_XDECREF(traceback);
    return TPyRef(value);
}

QString TakeExceptionText()
{
    const TPyRef error = TakeException();
    if (!error)
        return {};
    const TPyRef text(PyObject_Str(error.get()));
    PyErr_Clear();
    return QString::fromUtf8(Py_TYPE(error.get())->tp_name) + (text ? ": " + TextOf(text.get()) : QString());
}

} // namespace Quillax::Python
