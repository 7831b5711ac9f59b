#pragma once
// Patient: the animal in the dental chair. For now the record only names its template (prefab_name), so
// a waiting animal can point at the chair version of itself; the treatment fills in the rest.
#include "framework/core/sserializable.h"

class Patient : public Vesper::SSerializable {};
