#pragma once
// The settings of an end-system server: its name, SNMP read-only community,
// management address, interfaces (name, address as "a.b.c.d", "a.b.c.d/len"
// or "a.b.c.d/m.m.m.m", MAC) and static routes (destination in the same
// forms, gateway). OK stores the server; what is refused is shown and the
// dialog stays open. Modal, GUI thread only.
#include <QDialog>

#include "outside/worksetstore/CEndSystemStore.h"

class GlobalNetworkInfo;
class QLineEdit;
class QTableWidget;

class EndSystemDlg : public QDialog {
public:
    // server: the server to change, or null for a new one; model: for the
    // names of the workspace's other devices.
    EndSystemDlg(CEndSystemStore& servers, const EndSystem* server, const GlobalNetworkInfo* model,
                 QWidget* parent = nullptr);

    // The server stored by OK.
    const EndSystem& GetServer() const { return m_server; }

    void accept() override;

private:
    bool Read(EndSystem& server, std::string& error) const;

    CEndSystemStore& m_servers;
    const GlobalNetworkInfo* m_model;
    EndSystem m_server;
    QLineEdit* m_name;
    QLineEdit* m_snmpRo;
    QLineEdit* m_manageIp;
    QTableWidget* m_interfaces;
    QTableWidget* m_routes;
};
