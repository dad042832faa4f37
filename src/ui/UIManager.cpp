/*
 * Takes a window from request to close. OpenUI queues the kinds not yet open or waiting and starts
 * a routine that hands the requests to createWindow; that takes a kept frame or builds the
 * template, opens the window, records it in dicOpenUIs and gives it the focus. CloseUI passes the
 * focus on, then releases the window, and the entry goes when the window reports Closing. Objects
 * are held by weak references, so an entry may outlive its object and the lookups check for that.
 * Frames of two popup kinds move between the canvas and a shelf instead of being rebuilt.
 */
#include "ui/UIManager.h"

#include "core/Debuger.h"
#include "host/ComponentRegistry.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "host/Templates.h"
#include "ui/BaseUI.h"

#include <algorithm>
#include <stdexcept>

namespace QuillFrameWork {

using QuillHost::SceneObject;

namespace {
std::string notOpenText(EnumUIType type) { return "dicOpenUIs TryGetValue Failure! _uiType :" + enumText(type); }
} // namespace

// A null canvas clears the reference; takeKeptFrame then reuses no frame.
void UIManager::SetCanvas(SceneObject* canvas) { UICanvasTr = canvas ? canvas->weak() : QuillHost::WeakRef<SceneObject>(); }

// A closing window counts as gone although its object may still exist, so returnFocus passes over
// it.
bool UIManager::isLive(const BaseUI* window) {
    return window && !window->owner().isDestroyed() && window->State() != EnumObjectState::Closing;
}

// The routine needs an owner that does not depend on any one window. It is made on first use, and
// again if it was destroyed, since the weak reference then gives null.
SceneObject* UIManager::routineRunner() {
    if (SceneObject* live = runner_.get()) return live;
    SceneObject* made = QuillHost::Host::require().createObject("UIRoutineRunner");
    made->dontDestroyOnLoad();
    runner_ = made->weak();
    return made;
}

// --- opening ------------------------------------------------------------------

void UIManager::OpenUI(EnumUIType uiType, const ValueList& params) { OpenUI(false, {uiType}, params); }
void UIManager::OpenUI(const std::vector<EnumUIType>& uiTypes) { OpenUI(false, uiTypes, {}); }
void UIManager::OpenUICloseOthers(EnumUIType uiType, const ValueList& params) { OpenUI(true, {uiType}, params); }
void UIManager::OpenUICloseOthers(const std::vector<EnumUIType>& uiTypes) { OpenUI(true, uiTypes, {}); }

void UIManager::OpenUI(bool isCloseOthers, const std::vector<EnumUIType>& uiTypes, const ValueList& params) {
    if (isCloseOthers) CloseUIAll();
    for (EnumUIType type : uiTypes) {
        // Waiting requests are checked too, so a kind listed twice, or asked for again before it
        // is made, gets one request and keeps its first parameters. From an empty queue, {A, B, A}
        // gives A, B, and B is made first.
        if (getUIObject(type) || isRequested(type)) continue;
        stackOpenUIs.emplace_back(type, UIPath::GetUIPath(type), params);
    }
    if (stackOpenUIs.empty()) return;
    SceneObject* runner = routineRunner();
    runner->host().routines().start(runner, AsyncLoadUI());
}

bool UIManager::isRequested(EnumUIType type) const {
    for (auto& request : stackOpenUIs)
        if (request.UIType == type) return true;
    return false;
}

QuillHost::Routine UIManager::AsyncLoadUI() {
    while (!stackOpenUIs.empty()) {
        // The request is moved out and popped before the window is made: if opening it calls
        // OpenUI, that adds to this vector and would leave a reference into it dangling. Requests
        // added that way are picked up by this same loop.
        UIInfoData request = std::move(stackOpenUIs.back());
        stackOpenUIs.pop_back();
        createWindow(request);
    }
    co_await QuillHost::nextFrame();
}

void UIManager::createWindow(const UIInfoData& request) {
    // GetUIPath gives an empty path for a kind without a window and has already logged it.
    if (request.Path.empty()) return;
    QuillHost::Host& host = QuillHost::Host::require();
    BaseUI* window = nullptr;
    SceneObject* object = takeKeptFrame(request.UIType, UICanvasTr.get());
    if (object) {
        // A kept frame has the template's objects but no window, so only the window component is
        // added to it.
        window = dynamic_cast<BaseUI*>(host.templates().addTopComponent(request.Path, request.ScriptType, *object));
    } else {
        object = host.instantiate(request.Path, UICanvasTr.get());
        if (!object) return;
        window = object->getComponent<BaseUI>();
        // The snapshot is taken before SetUIWhenOpening can change anything, so it holds the frame
        // as built. Both the kind and the window class must agree to keeping it.
        if (window && window->keepsFrame() && KeepsFrame(request.UIType)) rememberFrame(request.UIType, *object, window);
    }
    if (!window) {
        // A template may carry no window component; the class registered under the kind's name is
        // added then. A registered class that is not a BaseUI is not added, and the object is
        // destroyed below.
        auto made = QuillHost::ComponentRegistry::instance().create(request.ScriptType);
        if (dynamic_cast<BaseUI*>(made.get())) window = static_cast<BaseUI*>(object->addComponent(std::move(made)));
    }
    if (!window) {
        Debuger::LogError("No window class \"" + request.ScriptType + "\" for " + request.Path);
        host.destroyImmediate(object);
        return;
    }
    window->SetUIWhenOpening(request.UIParams);
    dicOpenUIs[request.UIType] = object->weak();
    takeFocus(window);
}

// Dead entries on top are dropped first, so the window told to give up input is a live one. With A
// open, opening B turns A off, turns B on and leaves A, B in the stack.
void UIManager::takeFocus(BaseUI* window) {
    while (!ctrlActiveUIs.empty() && !isLive(ctrlActiveUIs.back().get())) ctrlActiveUIs.pop_back();
    if (!ctrlActiveUIs.empty()) ctrlActiveUIs.back()->CtrlerIsActive(false);
    window->CtrlerIsActive(true);
    ctrlActiveUIs.push_back(window->weakAs(window));
}

void UIManager::returnFocus() {
    while (!ctrlActiveUIs.empty() && !isLive(ctrlActiveUIs.back().get())) ctrlActiveUIs.pop_back();
    if (ctrlActiveUIs.empty()) return;
    BaseUI* top = ctrlActiveUIs.back().get();
    top->CtrlerIsActive(true);
    top->ReActiveEvent();
}

BaseUI* UIManager::TopCtrlerUI() const {
    for (auto it = ctrlActiveUIs.rbegin(); it != ctrlActiveUIs.rend(); ++it)
        if (isLive(it->get())) return it->get();
    return nullptr;
}

// --- closing ------------------------------------------------------------------

void UIManager::CloseUI(EnumUIType uiType) {
    auto it = dicOpenUIs.find(uiType);
    if (it == dicOpenUIs.end()) {
        Debuger::LogWarning(notOpenText(uiType));
        return;
    }
    CloseUI(uiType, it->second.get());
}

void UIManager::CloseUI(const std::vector<EnumUIType>& uiTypes) {
    for (EnumUIType type : uiTypes) CloseUI(type);
}

void UIManager::CloseUI(EnumUIType uiType, SceneObject* windowObject) {
    if (!windowObject || windowObject->isDestroyed()) {
        dicOpenUIs.erase(uiType);
        return;
    }
    BaseUI* window = windowObject->getComponent<BaseUI>();
    if (!window) {
        windowObject->destroy();
        dicOpenUIs.erase(uiType);
        return;
    }
    // Only the top window hands the focus on. It is popped before returnFocus because it may not
    // be Closing yet and would still count as live. With A, B in the stack, closing B wakes A;
    // closing A instead leaves it in place until B goes and returnFocus drops it.
    if (!ctrlActiveUIs.empty() && ctrlActiveUIs.back().get() == window) {
        ctrlActiveUIs.pop_back();
        returnFocus();
    }
    // Subscribed once even if the window is closed twice, and before Release, so that a state
    // change made during it is heard. The entry in dicOpenUIs is erased by the handler, not here.
    if (!window->StateChanged.contains(this, &UIManager::CloseUIHandler))
        window->StateChanged.add(this, &UIManager::CloseUIHandler);
    window->Release();
}

void UIManager::CloseUIHandler(BaseUI* sender, EnumObjectState newState, EnumObjectState) {
    if (newState != EnumObjectState::Closing) return;
    auto it = dicOpenUIs.find(sender->GetUIType());
    // Only forget the entry if it is this window (or already gone).
    if (it != dicOpenUIs.end() && (!it->second.get() || it->second.get() == sender->gameObject()))
        dicOpenUIs.erase(it);
    sender->StateChanged.remove(this, &UIManager::CloseUIHandler);
}

void UIManager::CloseUIAll() {
    // CloseUI can erase from dicOpenUIs, so the loop runs over a copy.
    std::vector<std::pair<EnumUIType, SceneObject*>> open;
    for (auto& [type, object] : dicOpenUIs) open.emplace_back(type, object.get());
    for (auto& [type, object] : open) CloseUI(type, object);
    // Whatever is left goes now, whether or not its window has reported Closing. Requests still in
    // stackOpenUIs are not touched.
    dicOpenUIs.clear();
    ctrlActiveUIs.clear();
}

// --- lookups ------------------------------------------------------------------

SceneObject* UIManager::getUIObject(EnumUIType uiType) const {
    auto it = dicOpenUIs.find(uiType);
    if (it == dicOpenUIs.end()) return nullptr;
    SceneObject* object = it->second.get();
    // A destroyed window whose entry is still there counts as not open, so OpenUI can ask for the
    // kind again and createWindow overwrites the entry.
    return object && !object->isDestroyed() ? object : nullptr;
}

SceneObject* UIManager::GetUIObject(EnumUIType uiType) const {
    SceneObject* object = getUIObject(uiType);
    if (!object) throw std::out_of_range(notOpenText(uiType));
    return object;
}

void UIManager::PreloadUI(EnumUIType uiType) {
    std::string path = UIPath::GetUIPath(uiType);
    QuillHost::Templates& templates = QuillHost::Host::require().templates();
    if (path.empty() || !templates.exists(path)) return;
    templates.load(path);
    if (!KeepsFrame(uiType)) return;
    for (const KeptFrame& kept : keptFrames_)
        if (kept.type == uiType && kept.frame) return;
    // Built where the window would be, then put on the shelf.
    SceneObject* frame = templates.instantiateWithout(path, UICanvasTr.get(), UIPath::GetUIScript(uiType));
    if (!frame) return;
    // This frame has no window for the snapshot to leave out. rememberFrame adds at the end, which
    // is why back() is the new entry, and the snapshot is taken before the move to the shelf.
    rememberFrame(uiType, *frame, nullptr);
    keptFrames_.back().waiting = true;
    frame->setParent(frameShelf());
}

// --- kept frames ----------------------------------------------------------------

bool UIManager::KeepsFrame(EnumUIType uiType) {
    return uiType == EnumUIType::PopupUI || uiType == EnumUIType::PopupUI_ChoiceCard;
}

SceneObject* UIManager::frameShelf() {
    if (SceneObject* live = shelf_.get()) return live;
    SceneObject* made = QuillHost::Host::require().createObject("UIKeptFrames");
    made->dontDestroyOnLoad();
    made->setActive(false);
    shelf_ = made->weak();
    return made;
}

void UIManager::rememberFrame(EnumUIType type, SceneObject& frame, const QuillHost::Component* window) {
    // Entries whose frame was destroyed elsewhere are cleared here, so they do not pile up. The
    // new entry starts as in use; PreloadUI, which has no window for it yet, marks it waiting
    // itself.
    std::erase_if(keptFrames_, [](const KeptFrame& kept) { return !kept.frame; });
    keptFrames_.push_back({type, frame.weak(), QuillHost::TreeSnapshot::of(frame, window), false});
}

bool UIManager::KeepsFrameOf(const BaseUI& window) const {
    if (!window.keepsFrame()) return false;
    for (const KeptFrame& kept : keptFrames_)
        if (!kept.waiting && kept.frame.get() == window.gameObject()) return true;
    return false;
}

void UIManager::PutAwayFrame(BaseUI& window) {
    SceneObject& frame = window.owner();
    auto it = std::find_if(keptFrames_.begin(), keptFrames_.end(),
                           [&](const KeptFrame& kept) { return !kept.waiting && kept.frame.get() == &frame; });
    // A frame that was not recorded is destroyed whole, together with its window.
    if (it == keptFrames_.end() || frame.isDestroyed()) {
        frame.destroy();
        return;
    }
    QuillHost::Host& host = frame.host();
    // The window goes at the end of the frame, as it would with its frame;
    // what its objects were doing (tweens, routines, the focus) ends now.
    window.destroy();
    QuillHost::PointerDispatcher& pointer = host.pointer();
    if (SceneObject* selected = pointer.selected(); selected && (selected == &frame || selected->isChildOf(&frame)))
        pointer.setSelected(nullptr);
    std::vector<SceneObject*> objects{&frame};
    // The list grows while it is walked, hence the indexes: adding may move the vector's storage
    // and invalidate iterators. A frame with children A and B, and C under A, gives frame, A, B,
    // C.
    for (size_t i = 0; i < objects.size(); ++i)
        for (int c = 0; c < objects[i]->childCount(); ++c) objects.push_back(objects[i]->child(c));
    for (SceneObject* o : objects) host.forgetObject(o);
    it->waiting = true;
    frame.setParent(frameShelf());
}

SceneObject* UIManager::takeKeptFrame(EnumUIType type, SceneObject* parent) {
    // Without the interface canvas windows stand at the top of the scene; a
    // frame is only put back under the canvas.
    if (!KeepsFrame(type) || !parent) return nullptr;
    for (auto it = keptFrames_.begin(); it != keptFrames_.end(); ++it) {
        SceneObject* frame = it->frame.get();
        if (it->type != type || !it->waiting || !frame) continue;
        // The frame goes back under the canvas before restore, as its snapshot was taken there.
        frame->setParent(parent);
        if (!it->built.restore()) {
            // Something changed it beyond what we put back: a new one is built.
            frame->destroy();
            // Erasing invalidates the iterator, so the search ends here even if another frame of
            // the kind is waiting; createWindow then builds from the template.
            keptFrames_.erase(it);
            return nullptr;
        }
        it->waiting = false;
        return frame;
    }
    return nullptr;
}

void UIManager::PreloadUI(const std::vector<EnumUIType>& uiTypes) {
    for (EnumUIType type : uiTypes) PreloadUI(type);
}

} // namespace QuillFrameWork
