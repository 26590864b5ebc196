/*
 * Edits one end system in a form with two tables and stores it through CEndSystemStore when OK is
 * pressed. The constructor copies the given server into m_server and into the widgets; accept()
 * starts from that copy, lets Read() overwrite it with what the widgets hold, and hands it to the
 * store. Read() rejects malformed addresses and names held by other kinds of device, Save() may
 * reject more, and either reason reaches the user through the same message box. After construction
 * m_server changes only when a save succeeded, so GetServer() gives the old or empty server until
 * then.
 */
#include "outside/devicebridge/dialogs/EndSystemDlg.h"

#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/worksetstore/EndSystemCsv.h"
#include "outside/devicebridge/dialogs/DialogButtons.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <log4cpp/Category.hh>

namespace {

// The header list fixes the column count, which AddRow() later uses to fill whole rows. The object
// name is what findChild() looks a table up by, so renaming one breaks such callers.
QTableWidget* Table(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* table = new QTableWidget(0, headers.size(), parent);
    table->setObjectName(QString::fromLatin1(name));
    table->setHorizontalHeaderLabels(headers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return table;
}

// Appends a row and gives each column an item, blank where cells runs short: AddRow(table, {}) on
// the three-column interface table makes three blank cells. QTableWidget::item() returns null for
// a cell without an item, so code that edits item(row, c) directly depends on this filling.
void AddRow(QTableWidget* table, const QStringList& cells)
{
    const int row = table->rowCount();
    table->insertRow(row);
    for (int c = 0; c < table->columnCount(); ++c)
        table->setItem(row, c, new QTableWidgetItem(c < cells.size() ? cells[c] : QString()));   // owned by the table
}

// The text is trimmed, so a cell holding only blanks counts as empty in Read().
std::string Cell(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text().trimmed().toStdString() : std::string();
}

// Add and Remove buttons under a table.
QHBoxLayout* RowButtons(QWidget* parent, QTableWidget* table, const char* addName, const char* removeName)
{
    auto* add = new QPushButton(QStringLiteral("Add"), parent);
    auto* remove = new QPushButton(QStringLiteral("Remove"), parent);
    add->setObjectName(QString::fromLatin1(addName));
    remove->setObjectName(QString::fromLatin1(removeName));
    // The table is the context object, so the connection ends with it and the captured pointer is
    // not used after the table is gone.
    QObject::connect(add, &QPushButton::clicked, table, [table] { AddRow(table, {}); });
    QObject::connect(remove, &QPushButton::clicked, table, [table] {
        // currentRow() is -1 when no cell is current, as in an empty table; the click then does
        // nothing.
        if (table->currentRow() >= 0)
            table->removeRow(table->currentRow());
    });
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(add);
    row->addWidget(remove);
    return row;
}

} // namespace

// The store is kept by reference and the model by pointer, so both have to outlive the dialog;
// server is copied and needs to last only for this call.
EndSystemDlg::EndSystemDlg(CEndSystemStore& servers, const EndSystem* server, const GlobalNetworkInfo* model,
                           QWidget* parent)
    : QDialog(parent), m_servers(servers), m_model(model), m_name(new QLineEdit(this)), m_snmpRo(new QLineEdit(this)),
      m_manageIp(new QLineEdit(this)),
      m_interfaces(Table(this, "interfaces", {QStringLiteral("Interface Name"), QStringLiteral("IP Address"),
                                              QStringLiteral("MAC Address")})),
      m_routes(Table(this, "routes", {QStringLiteral("Destination Address"), QStringLiteral("Gateway")}))
{
    setObjectName(QStringLiteral("EndSystemDlg"));
    setWindowTitle(QStringLiteral("End System Settings"));
    setMinimumWidth(520);
    m_name->setObjectName(QStringLiteral("serverName"));
    m_snmpRo->setObjectName(QStringLiteral("snmpRo"));
    // The community works as a shared password in SNMP, so it is masked on screen.
    m_snmpRo->setEchoMode(QLineEdit::Password);
    m_manageIp->setObjectName(QStringLiteral("manageIp"));
    if (server) {
        m_server = *server;
        m_name->setText(QString::fromStdString(server->name));
        m_snmpRo->setText(QString::fromStdString(server->snmpRo));
        m_manageIp->setText(QString::fromStdString(server->manageIp));
        for (const EndSystemInterface& i : server->interfaces)
            AddRow(m_interfaces, {QString::fromStdString(i.name), QString::fromStdString(i.address + "/" + i.mask),
                                  QString::fromStdString(i.mac)});
        for (const EndSystemRoute& r : server->routes)
            AddRow(m_routes,
                   {QString::fromStdString(r.destination + "/" + r.mask), QString::fromStdString(r.gateway)});
    }
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), m_name);
    form->addRow(QStringLiteral("SNMP read community:"), m_snmpRo);
    form->addRow(QStringLiteral("Management IP:"), m_manageIp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Interfaces:"), this));
    layout->addWidget(m_interfaces);
    layout->addLayout(RowButtons(this, m_interfaces, "addInterface", "removeInterface"));
    layout->addWidget(new QLabel(QStringLiteral("Static routes:"), this));
    layout->addWidget(m_routes);
    layout->addLayout(RowButtons(this, m_routes, "addRoute", "removeRoute"));
    layout->addWidget(OkCancelButtons(this));
}

// Returns false with error set at the first entry it cannot accept. By then server may be partly
// overwritten, so callers should pass a copy, as accept() does.
bool EndSystemDlg::Read(EndSystem& server, std::string& error) const
{
    server.name = m_name->text().trimmed().toStdString();
    // Not trimmed, unlike the name and the management address: leading and trailing blanks stay
    // part of the community.
    server.snmpRo = m_snmpRo->text().toStdString();
    server.manageIp = m_manageIp->text().trimmed().toStdString();
    // The copy handed in still has its old rows; without clearing, each OK would append the tables
    // to them.
    server.interfaces.clear();
    server.routes.clear();
    for (int row = 0; row < m_interfaces->rowCount(); ++row) {
        EndSystemInterface i;
        i.name = Cell(m_interfaces, row, 0);
        const std::string address = Cell(m_interfaces, row, 1);
        if (i.name.empty() && address.empty())
            continue;   // a row added and left empty
        // An address without an interface name is kept under this name, which also appears in the
        // error text below.
        if (i.name.empty())
            i.name = "unknown";
        if (!EndSystemCsv::ParseAddress(address, i.address, i.mask)) {
            error = "The IP address \"" + address + "\" of interface \"" + i.name + "\" is not valid.";
            return false;
        }
        // Separators are dropped and the letters keep their case: 00:1A-2b becomes 001A2b.
        for (char c : Cell(m_interfaces, row, 2))
            if (c != '.' && c != '-' && c != ':' && c != ' ')
                i.mac += c;
        server.interfaces.push_back(i);
    }
    for (int row = 0; row < m_routes->rowCount(); ++row) {
        EndSystemRoute r;
        const std::string destination = Cell(m_routes, row, 0);
        r.gateway = Cell(m_routes, row, 1);
        if (destination.empty() && r.gateway.empty())
            continue;
        if (destination.empty())
            r.destination = r.mask = "0.0.0.0";
        else if (!EndSystemCsv::ParseAddress(destination, r.destination, r.mask)) {
            error = "The destination \"" + destination + "\" is not valid.";
            return false;
        }
        server.routes.push_back(r);
    }
    // An end system found under this name passes, so an edited server can keep its own name; a
    // device of another main type is a clash. Without a model the check is skipped.
    ConfDeviceInfo* other = m_model ? m_model->getDevice(server.name, false) : nullptr;
    if (other && other->getMainType() != CEndSystemStore::kMainType) {
        error = "The workspace has a device named \"" + server.name + "\" already.";
        return false;
    }
    return true;
}

void EndSystemDlg::accept()
{
    // Starting from m_server carries over whatever has no widget here, and a refused entry leaves
    // m_server as it was.
    EndSystem server = m_server;
    std::string error;
    if (Read(server, error)) {
        const int id = m_servers.Save(server, error);
        if (id > 0) {
            // Read back by name, so GetServer() gives the record as the store holds it.
            m_server = *m_servers.Find(server.name);
            QDialog::accept();
            return;
        }
    }
    // Reached when Read() or Save() refused. QDialog::accept() has not run, so the dialog stays
    // open with the entries intact. The "%s" keeps percent signs typed by the user from being
    // taken as format codes.
    log4cpp::Category::getInstance("gui").warn("end system not stored: %s", error.c_str());
    platform::MessageBox(this, QString::fromStdString(error), QStringLiteral("Error"),
                         platform::MB_OK | platform::MB_ICONWARNING);
}
