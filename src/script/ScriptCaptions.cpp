// Controls named by their caption: a button, check box or radio button whose text is unique in
// the active window stands for its id.
#include "script/ScriptSession.h"

#include "script/core/ScriptValues.h"
#include "winui/Dialog.h"

namespace {

bool HasCaption(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::DefPushButton ||
           kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
}

} // namespace

bool CScriptSession::NameControls(const ScriptCommand& cmd, const CDialog& active,
                                  ScriptCommand* named) {
    *named = cmd;
    for (ScriptArg& arg : named->args) {
        if (!arg.caption) {
            continue;
        }
        // The text the window shows now, as the technician reads it.
        std::vector<int> ids;
        for (const ControlTemplate& c : active.Template().controls) {
            if (HasCaption(c.kind) && active.GetDlgItemText(c.id) == arg.text) {
                ids.push_back(c.id);
            }
        }
        const std::string dialog = std::to_string(active.Template().id);
        if (ids.empty()) {
            return Error("no button, check box or radio button in dialog " + dialog + " reads " +
                         VisibleText(arg.text));
        }
        if (ids.size() > 1) {
            std::string list;
            for (int id : ids) {
                list += (list.empty() ? "" : ", ") + std::to_string(id);
            }
            return Error(VisibleText(arg.text) + " is the caption of " +
                         std::to_string(ids.size()) + " controls in dialog " + dialog + " (" +
                         list + "): name the one by its id");
        }
        arg.number = ids.front();
    }
    return true;
}
