// Asset library entry points live beside this file.
namespace assets {}
