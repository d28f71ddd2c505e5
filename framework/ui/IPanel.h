#pragma once
// What the panel stack knows of a panel: it shows, closes, says whether it is animating, and reports the start
// and the end of its close to whoever manages it. A panel lives on a scene object; the manager treats a panel
// whose object is gone as closed.

#include <functional>

namespace Engine
{
class Object;
}

namespace Tamblo
{

class IPanel
{
public:
    using CloseStartCallback = std::function<void(IPanel&)>;
    /// The panel, and whether it is deleted on close.
    using CloseFinishCallback = std::function<void(IPanel&, bool)>;

    virtual ~IPanel() = default;

    virtual void Show() = 0;
    virtual void Close() = 0;
    virtual Engine::Object& GetPanelObject() = 0;
    virtual bool IsShowing() const = 0;
    virtual bool IsClosing() const = 0;
    virtual bool IsCanCloseByBack() const = 0;
    virtual void InitCloseCallbacksInUIManager(CloseStartCallback InCloseStart, CloseFinishCallback InCloseFinish) = 0;
};

} // namespace Tamblo
