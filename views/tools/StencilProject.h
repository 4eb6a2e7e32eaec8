// The correction units belong to the document: a project file and every undo
// point keep the active units in slot order (group "StencilPainter"), and
// reading one replaces the table. So does "Stencil an/aus", the switch that
// lets the units reach the result (the engine's stencil switch, which the
// chain's stencil step reads); a project without it had it on. The painter's
// view switches are not stored.
#pragma once

#include "model/IProject.h"

#include <functional>

class CStencilTable;

class CStencilProject : public IProject
{
public:
    explicit CStencilProject(CStencilTable& table);

    // The units are keys of the project file only: nothing to fail.
    bool Save(QSettings* settings, const QString& dataFolder, QString* unwritten) override;
    // A project without units (or an older one without the group) empties
    // the table; unreadable entries are left out.
    void Load(QSettings* settings, const QString& dataFolder) override;

    // Sets the switch and tells the listener (the dock's button).
    void setSwitch(bool on);
    void setSwitchListener(std::function<void(bool)> listener);

private:
    void saveSwitch(QSettings* settings) const;
    void loadSwitch(QSettings* settings);

    CStencilTable& m_Table;
    std::function<void(bool)> m_SwitchListener;
};
