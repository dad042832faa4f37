#pragma once
// Opens and closes windows by kind, keeps the open ones (one per kind) and
// the focus stack: only the top window takes keyboard and game-pad input.
// Windows are made under UICanvasTr, which the game sets once at start.
#include "core/GameVocabulary.h"
#include "core/Singleton.h"
#include "core/Value.h"
#include "host/Routine.h"
#include "host/SceneObject.h"
#include "host/TreeSnapshot.h"
#include "host/WeakRef.h"
#include "ui/UIInfoData.h"

#include <map>
#include <string>
#include <vector>

namespace QuillFrameWork {

class BaseUI;

class UIManager : public Singleton<UIManager> {
public:
    std::map<EnumUIType, QuillHost::WeakRef<QuillHost::SceneObject>> dicOpenUIs;
    // Requests waiting to be made; the last pushed is made first.
    std::vector<UIInfoData> stackOpenUIs;
    // The focus stack, top last.
    std::vector<QuillHost::WeakRef<BaseUI>> ctrlActiveUIs;
    QuillHost::WeakRef<QuillHost::SceneObject> UICanvasTr;

    void SetCanvas(QuillHost::SceneObject* canvas);

    // Kinds already open are left as they are, parameters included.
    void OpenUI(EnumUIType uiType, const ValueList& params = {});
    void OpenUI(const std::vector<EnumUIType>& uiTypes);
    void OpenUICloseOthers(EnumUIType uiType, const ValueList& params = {});
    void OpenUICloseOthers(const std::vector<EnumUIType>& uiTypes);
    void OpenUI(bool isCloseOthers, const std::vector<EnumUIType>& uiTypes, const ValueList& params);

    void CloseUI(EnumUIType uiType);
    void CloseUI(const std::vector<EnumUIType>& uiTypes);
    void CloseUIAll();
    void CloseUI(EnumUIType uiType, QuillHost::SceneObject* windowObject);

    // Throws std::out_of_range when the kind is not open.
    QuillHost::SceneObject* GetUIObject(EnumUIType uiType) const;
    // None when the kind is not open.
    QuillHost::SceneObject* getUIObject(EnumUIType uiType) const;
    template <class T>
    T* GetUI(EnumUIType uiType) const {
        return GetUIObject(uiType)->template getComponent<T>();
    }

    // Reads the window's template now, so that opening it later only
    // builds it (a kind whose frame is kept: builds its frame now); a kind
    // whose template is not there is left alone.
    void PreloadUI(EnumUIType uiType);
    void PreloadUI(const std::vector<EnumUIType>& uiTypes);

    // The live window on top of the focus stack, or none.
    BaseUI* TopCtrlerUI() const;

    // The question box and the card choice keep their frame (every object
    // of the template but the window) when they close, and the next one of
    // the kind is made on it, put back as it was built: building and
    // freeing a hundred objects cost the frames that open and close them.
    // A kind keeps its frames when its window class says so (keepsFrame).
    static bool KeepsFrame(EnumUIType uiType);
    // Called as the window closes: true when its frame is kept (then it is
    // put away by PutAwayFrame once the window has let go of it).
    bool KeepsFrameOf(const BaseUI& window) const;
    void PutAwayFrame(BaseUI& window);

private:
    friend class Singleton<UIManager>;
    UIManager() = default;

    // Makes every waiting window at once, then pauses one frame.
    QuillHost::Routine AsyncLoadUI();
    void createWindow(const UIInfoData& request);
    bool isRequested(EnumUIType type) const;
    void takeFocus(BaseUI* window);
    // Gives focus to the nearest live window from the top; windows closed
    // while another was above them are dropped on the way.
    void returnFocus();
    void CloseUIHandler(BaseUI* sender, EnumObjectState newState, EnumObjectState oldState);
    QuillHost::SceneObject* routineRunner();
    static bool isLive(const BaseUI* window);
    // A kept frame of the kind put back and under parent, or none.
    QuillHost::SceneObject* takeKeptFrame(EnumUIType type, QuillHost::SceneObject* parent);
    void rememberFrame(EnumUIType type, QuillHost::SceneObject& frame, const QuillHost::Component* window);
    QuillHost::SceneObject* frameShelf();

    struct KeptFrame {
        EnumUIType type = EnumUIType::None;
        QuillHost::WeakRef<QuillHost::SceneObject> frame;
        QuillHost::TreeSnapshot built;
        bool waiting = false; // closed, on the shelf
    };
    std::vector<KeptFrame> keptFrames_;
    QuillHost::WeakRef<QuillHost::SceneObject> runner_;
    QuillHost::WeakRef<QuillHost::SceneObject> shelf_;
};

} // namespace QuillFrameWork
