/*
 * Describes the model's enum and two records to the type registry, which
 * DataModelGenerator::Load() needs before it can read a model file.
 */
#include "tools/persistence_codegen/PersistenceTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "tools/persistence_codegen/PersistenceDataModel.h"

namespace tools::persistence {

void RegisterPersistenceTypes(engine::TypeRegistry& types) {
    types.Enum<Types>(
        "Types",
        {{"Int", Types::Int}, {"Float", Types::Float}, {"Bool", Types::Bool}, {"String", Types::String}});
    // Validate() reports JSON paths with these same field names, so rename them in both places.
    // Default and bounds are text for every type.
    types.Record<Variable>("Variable")
        .Field("type", &Variable::type)
        .Field("name", &Variable::name)
        .Field("defaultValue", &Variable::defaultValue)
        .Field("minValue", &Variable::minValue)
        .Field("maxValue", &Variable::maxValue);
    types.Record<PersistenceDataModel>("PersistenceDataModel")
        .Field("outputFilePath", &PersistenceDataModel::outputFilePath)
        .Field("variables", &PersistenceDataModel::variables);
}

}  // namespace tools::persistence
