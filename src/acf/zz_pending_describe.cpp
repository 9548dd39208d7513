// PENDING: stand-in until the property binding lands; removed then.
#include "acf/acf_struct.h"
#include "acf/prop_set.h"
void acf_describe(acf_struct&, prop_set&) {}
