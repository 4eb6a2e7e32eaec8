// The correction units belong to the document: a project file and every undo
// point keep the active units in slot order (group "StencilPainter"), and
// reading one replaces the table. The painter's view switches are not stored.
#pragma once

#include "model/IProject.h"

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

private:
    CStencilTable& m_Table;
};
