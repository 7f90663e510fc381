import json,sys
def dump(v, ind=0, width=100):
    s=json.dumps(v, ensure_ascii=False)
    if len(s)+ind <= width or not isinstance(v,(list,dict)) or not v:
        return s
    pad=' '*(ind+2)
    if isinstance(v,dict):
        items=[pad+json.dumps(k, ensure_ascii=False)+': '+dump(x, ind+2, width) for k,x in v.items()]
        return '{\n'+',\n'.join(items)+'\n'+' '*ind+'}'
    items=[pad+dump(x, ind+2, width) for x in v]
    return '[\n'+',\n'.join(items)+'\n'+' '*ind+']'
for p in sys.argv[1:]:
    d=json.load(open(p)); open(p,'w').write(dump(d)+"\n")
