/*
 * Empties an element so that it can describe another run; the objects pointed to are not deleted.
 */
#include "resultdiff/CTaskElement.h"

void CTaskElement::clear()
{
    p2pPaths.clear();
    routePropagations.clear();
    mp2mpConnections.clear();
    applications.clear();
    subnetLists.clear();
    devices.clear();
    compareAutoGroups = false;
    subnetCluster.useCluster = false;
    subnetCluster.filterClusterId = QXGuid2(QXGuid2::kUnset);
}
