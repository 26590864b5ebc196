/*
 * Supplies the map view base with the workspace root's current network, asked anew at each call.
 */
#include "app/CTopologyView.h"

#include "outside/devicebridge/QXRoot.h"

CTopologyView::CTopologyView(QWidget* parent) : CTopologyBaseView(parent)
{
    setObjectName(QStringLiteral("CTopologyView"));
}

CTopologyView::~CTopologyView() = default;

CNetworkBase* CTopologyView::GetCurrentNetwork() const
{
    return QXRoot::Instance()->GetCurrentNetwork();
}
