#pragma once
// Route-table comparisons (types 1 and 2) over two data sets of 2,000
// devices with 500 routes each, beside the floor: a plain sort-and-merge of
// the same route lists. Time and peak heap per run.

// Declares the ratios of the route-table benchmarks to their floor.
void AddRouteTableRatios();
