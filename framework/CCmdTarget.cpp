/*
 * Resolves commands, update requests, control events and notifications against a chain of message
 * maps. walkMap starts at the map that GetMessageMap returns for the object's dynamic class. It
 * follows each map's base-map function until a map has none, and runs the first matching entry.
 * The root CCmdTarget map is empty and has no base, so every chain ends there. OnCmdMsg keeps
 * update requests apart from commands; with a handler-info query it only reports the target and
 * does not run the handler.
 */
#include "CCmdTarget.h"

#include "CCmdUI.h"

const CRuntimeClass* CCmdTarget::GetThisClass() {
    static const CRuntimeClass runtimeClass{"CCmdTarget", nullptr, nullptr};
    return &runtimeClass;
}

const CRuntimeClass* CCmdTarget::GetRuntimeClass() const {
    return GetThisClass();
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP root{nullptr, {}};
    return &root;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

// Entries are tried in declaration order, and a derived map comes before its base, so the first
// match wins and later matches are never tried. Commands and update requests ignore the entry's
// code; events and notifications must match it exactly.
template <class Visit> bool CCmdTarget::walkMap(AFX_MSGMAP_ENTRY::Kind kind, UINT id, int code, Visit visit) {
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY& entry : map->entries) {
            const bool codeMatches = kind == AFX_MSGMAP_ENTRY::Kind::Command ||
                                     kind == AFX_MSGMAP_ENTRY::Kind::UpdateCommandUI || entry.code == code;
            if (entry.kind == kind && id >= entry.first && id <= entry.last && codeMatches) {
                return visit(entry);
            }
        }
    }
    return false;
}

bool CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
    if (code == CN_UPDATE_COMMAND_UI) {
        // The handler's own result is ignored. The update counts as handled unless the handler
        // called ContinueRouting; then false lets the caller try its next target. Base-map entries
        // for the same id are still skipped.
        return walkMap(AFX_MSGMAP_ENTRY::Kind::UpdateCommandUI, id, 0, [&](const AFX_MSGMAP_ENTRY& entry) {
            auto* ui = static_cast<CCmdUI*>(extra);
            ui->m_bContinueRouting = false;
            entry.call(*this, id, extra, nullptr);
            return !ui->m_bContinueRouting;
        });
    }
    if (code != CN_COMMAND) {
        return false;
    }
    return walkMap(AFX_MSGMAP_ENTRY::Kind::Command, id, 0, [&](const AFX_MSGMAP_ENTRY& entry) {
        if (info) {
            info->pTarget = this;
            return true;
        }
        return entry.call(*this, id, extra, nullptr);
    });
}

bool CCmdTarget::OnEvent(UINT ctrlId, DISPID dispid, const QVariantList& args) {
    // The handler receives a pointer to this local copy, because args is const.
    auto arguments = args;
    return walkMap(AFX_MSGMAP_ENTRY::Kind::Event, ctrlId, dispid, [&](const AFX_MSGMAP_ENTRY& entry) {
        return entry.call(*this, ctrlId, &arguments, nullptr);
    });
}

bool CCmdTarget::OnNotify(UINT ctrlId, int code, NMHDR* header, LRESULT* result) {
    return walkMap(AFX_MSGMAP_ENTRY::Kind::Notify, ctrlId, code,
                   [&](const AFX_MSGMAP_ENTRY& entry) { return entry.call(*this, ctrlId, header, result); });
}
