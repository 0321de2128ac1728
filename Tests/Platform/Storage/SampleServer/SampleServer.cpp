// A shared object that offers one class, for the ProgID tests.

#include "Platform/Storage/ProgID.h"
#include "Platform/Values/Dispatch.h"

namespace Quillax {
namespace {

class TSample : public TObject, public IDispatch {
public:
    TDispID GetIDOfName(const QString&) override { return 42; }
    HRESULT Invoke(TDispID, TInvokeFlags, std::span<TVariant>, TVariant&, TExcepInfo&) override { return S_OK; }
};

} // namespace

extern "C" void QuillaxCreateObject(const QString& classID, TRef<IDispatch>& result)
{
    if (classID == u"{0A000000-0000-0000-0000-000000000001}")
        result = Create<TSample>();
}

} // namespace Quillax
